/*
 * Decides from the arguments alone whether the program should reply with text instead of starting.
 * answer() picks the text and returns it; printing it and ending the program are the caller's
 * part.
 */
#include "shell/command_line.h"

#include "kivo_version.h"

namespace kivo::CommandLine {

// KIVO_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
QString versionText() {
    // Untranslated: the program's name, as typed to run it.
    return QStringLiteral("kivo " KIVO_VERSION "\n");
}

QString helpText() {
    return QStringLiteral(
        "Cách dùng: kivo [--background]\n"
        "\n"
        "Kivo sắp xếp tệp làm việc vào đúng dự án và thư mục. Chạy kivo lần nữa sẽ mở lại cửa sổ chính\n"
        "của bản đang chạy.\n"
        "\n"
        "Tùy chọn:\n"
        "  --background     Khởi động ở chế độ nền: chỉ có biểu tượng trong khay hệ thống và linh vật\n"
        "                   trên màn hình, không mở cửa sổ chính.\n"
        "  -h, --help       Hiện trợ giúp này rồi thoát.\n"
        "  -v, --version    Hiện phiên bản rồi thoát.\n"
        "\n"
        "Kivo cũng nhận các tùy chọn chung của Qt, ví dụ -platform và -display.\n");
}

std::optional<QString> answer(const QStringList& arguments) {
    // Index 0 is the program's name. An empty list skips the loop and gives no answer.
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments.at(at);
        if (argument == QLatin1String("--")) {
            break;
        }
        // Only a whole argument matches: "-hv" is passed over and the search goes on.
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help") || argument == QLatin1String("-?")) {
            return helpText();
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            return versionText();
        }
    }
    return std::nullopt;
}

} // namespace kivo::CommandLine
