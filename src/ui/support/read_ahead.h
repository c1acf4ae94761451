#pragma once

namespace kivo {

// Reads, on a worker of Qt's global pool, what the first window takes from the system once for the
// whole program: the image formats' plugins, the installed fonts and the fallback lists of the two
// designs' families. The window's pictures and texts would otherwise wait for them on the thread that
// makes it; what each thread keeps of its own (the faces it draws with) it still loads itself. Called
// once the application exists, before its windows are made.
void readAheadForFirstWindow();

} // namespace kivo
