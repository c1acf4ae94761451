#pragma once

#include <QString>

// What the user reads when no preview for the model can be made, and what the panel for an exported
// picture says. Each text is kept once here, so that the previews, the engine and the interface's
// translation tables say the same.
namespace kivo::AIPreviewTexts {

inline QString unsupportedFile() {
    return QStringLiteral("AI previews support raster images up to 50 MB and design previews for PSD/AI up to 2 GB. "
                          "For PSB, oversized or unsupported files, attach an exported PNG/JPG.");
}

inline QString noDesignPreview() {
    return QStringLiteral("No design preview available. Export a PNG/JPG and attach it instead.");
}

inline QString designTimedOut() {
    return QStringLiteral("Preview timed out. Attach an exported PNG/JPG instead.");
}

inline QString noImagePreview() {
    return QStringLiteral("Cannot create an image preview.");
}

inline QString tooLargeOrUnavailable() {
    return QStringLiteral("AI preview is too large or unavailable.");
}

inline QString noPixels() {
    return QStringLiteral("Cannot prepare AI preview pixels.");
}

inline QString overOneMegabyte() {
    return QStringLiteral("AI preview exceeds 1 MB. Attach a smaller export.");
}

inline QString exportTooLarge() {
    return QStringLiteral("Choose a PNG/JPG under 20 MB.");
}

inline QString exportChanged() {
    return QStringLiteral("Export changed during preview generation.");
}

// The panel in which the user picks an exported picture: its default button and its message.
inline QString exportPanelPrompt() {
    return QStringLiteral("Dùng ảnh này");
}

inline QString exportPanelMessage() {
    return QStringLiteral("Chọn ảnh PNG/JPG của thiết kế. Chỉ gửi ảnh thu nhỏ, không gửi tệp thiết kế gốc.");
}

} // namespace kivo::AIPreviewTexts
