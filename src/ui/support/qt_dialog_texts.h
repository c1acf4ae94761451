#pragma once

#include <QTranslator>

namespace kivo {

// The few words of Qt's own dialogs (the file and folder panels, the standard
// buttons) in Vietnamese. Debian ships no Vietnamese translations of Qt, so these are kept here,
// keyed by the context and the text Qt asks for, and the interface speaks one language throughout.
class QtDialogTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // Installs one translator for the whole application; later calls do nothing.
    static void install();
};

} // namespace kivo
