/*
 * Supplies Vietnamese texts for Qt's dialogs through a fixed table. Once install has registered
 * the translator, Qt calls translate for the texts it looks up, and the pair of context and source
 * text picks the entry.
 */
#include "ui/support/qt_dialog_texts.h"

#include <QCoreApplication>
#include <QHash>

namespace kivo {

namespace {

// Both parts count, so the same word under another context is a different entry.
struct Key {
    QByteArray context;
    QByteArray text;
    bool operator==(const Key&) const = default;
};

// QHash finds this overload through the key's namespace. It must cover the same fields as
// operator==, so that equal keys get equal hashes.
size_t qHash(const Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.context, key.text);
}

const QHash<Key, QString>& table() {
    static const QHash<Key, QString> texts{
        // The standard buttons every dialog of Qt's draws.
        {{"QPlatformTheme", "OK"}, QStringLiteral(u"Đồng ý")},
        {{"QPlatformTheme", "Save"}, QStringLiteral(u"Lưu")},
        {{"QPlatformTheme", "Save All"}, QStringLiteral(u"Lưu tất cả")},
        {{"QPlatformTheme", "Open"}, QStringLiteral(u"Mở")},
        {{"QPlatformTheme", "&Yes"}, QStringLiteral(u"&Có")},
        {{"QPlatformTheme", "Yes to &All"}, QStringLiteral(u"Có với &tất cả")},
        {{"QPlatformTheme", "&No"}, QStringLiteral(u"&Không")},
        {{"QPlatformTheme", "N&o to All"}, QStringLiteral(u"Không với tất &cả")},
        {{"QPlatformTheme", "Abort"}, QStringLiteral(u"Dừng")},
        {{"QPlatformTheme", "Retry"}, QStringLiteral(u"Thử lại")},
        {{"QPlatformTheme", "Ignore"}, QStringLiteral(u"Bỏ qua")},
        {{"QPlatformTheme", "Close"}, QStringLiteral(u"Đóng")},
        {{"QPlatformTheme", "Cancel"}, QStringLiteral(u"Hủy")},
        {{"QPlatformTheme", "Discard"}, QStringLiteral(u"Bỏ thay đổi")},
        {{"QPlatformTheme", "Help"}, QStringLiteral(u"Trợ giúp")},
        {{"QPlatformTheme", "Apply"}, QStringLiteral(u"Áp dụng")},
        {{"QPlatformTheme", "Reset"}, QStringLiteral(u"Đặt lại")},
        {{"QPlatformTheme", "Restore Defaults"}, QStringLiteral(u"Khôi phục mặc định")},
        // The file panel.
        {{"FileDialog", "File name"}, QStringLiteral(u"Tên tệp")},
        {{"FileDialog", "Filter"}, QStringLiteral(u"Loại tệp")},
    };
    return texts;
}

} // namespace

// The match is exact to the byte, ampersand included: "&Yes" is found under QPlatformTheme, plain
// "Yes" is not. The disambiguation and the count play no part.
QString QtDialogTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText) {
        return {};
    }
    // An empty answer lets Qt keep its own text.
    return table().value(Key{QByteArray(context), QByteArray(sourceText)});
}

void QtDialogTexts::install() {
    // The static's initialiser runs once, even when threads race to it. The application object
    // must exist before that first call, since it becomes the translator's parent and deletes it
    // at the end.
    static QtDialogTexts* const installed = [] {
        auto* texts = new QtDialogTexts(QCoreApplication::instance());
        QCoreApplication::installTranslator(texts);
        return texts;
    }();
    Q_UNUSED(installed);
}

} // namespace kivo
