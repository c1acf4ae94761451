#include <cstdio>

// The application shell is not built yet; the engine and its stores live in kivo_core.
int main() {
    std::puts("Kivo: the application shell is not built yet. `make test` runs the core's tests.");
    return 0;
}
