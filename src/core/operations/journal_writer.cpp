#include "core/operations/journal_writer.h"

#include <charconv>
#include <string>
#include <string_view>

namespace kivo::JournalWriter {

namespace {

// A JSON text laid out as json::dump lays it out, member by member, in the order given (the sorted
// one).
class Layout {
public:
    // `start`: what the text begins with, before the value.
    Layout(int indent, std::string_view start) : indent_(indent) {
        text_.reserve(640);
        text_ += start;
    }

    void open() {
        text_ += '{';
        indent_ += 2;
        first_ = true;
    }
    void close() {
        indent_ -= 2;
        newLine();
        text_ += '}';
        first_ = false;
    }
    // The member's name; its value follows.
    void key(std::string_view name) {
        if (!first_) text_ += ',';
        first_ = false;
        newLine();
        text_ += '"';
        text_ += name;
        text_ += "\": ";
    }
    void string(QByteArrayView utf8) {
        text_ += '"';
        escaped(utf8);
        text_ += '"';
    }
    void text(const QString& value) { string(value.toUtf8()); }
    void uuid(const Uuid& id) {
        const std::array<char, 36> text = uuidCharacters(id);
        string(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    }
    template <json::StoredEnum E>
    void enumeration(E value) {
        for (const auto& [item, name] : json::EnumRawValues<E>::values) {
            if (item == value) string(QByteArrayView(name));
        }
    }
    void integer(std::uint64_t value) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, static_cast<std::size_t>(end - digits));
    }
    // Dates as the codec writes them: the codec's own checks and the JSON library's shortest form of
    // the number, which no hand-written formatting could be sure to match.
    void instant(Instant value) { text_ += json::Codec<Instant>::encode(value).dump(); }

    // The final line break of a whole document.
    void end() { text_ += '\n'; }
    QByteArray take() const { return QByteArray(text_.data(), static_cast<qsizetype>(text_.size())); }

private:
    void newLine() {
        // A line break and the indentation of the deepest line an entry holds, cut to this one's.
        static constexpr std::string_view breakAndSpaces = "\n            ";
        if (indent_ < static_cast<int>(breakAndSpaces.size())) {
            text_.append(breakAndSpaces.data(), static_cast<std::size_t>(1 + indent_));
        } else {
            text_ += '\n';
            text_.append(static_cast<std::size_t>(indent_), ' ');
        }
    }
    // As the JSON library escapes a string for json::dump: the quote, the backslash and the control
    // characters, those with a short escape by it, the others as \u00xx; every other byte as it is, the
    // runs between escapes copied whole.
    void escaped(QByteArrayView utf8) {
        static constexpr char hex[] = "0123456789abcdef";
        const char* run = utf8.data();
        const char* const end = run + utf8.size();
        for (const char* at = run; at < end; ++at) {
            const char c = *at;
            if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) {
                continue;
            }
            text_.append(run, static_cast<std::size_t>(at - run));
            run = at + 1;
            switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\b':
                text_ += "\\b";
                break;
            case '\f':
                text_ += "\\f";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                text_ += "\\u00";
                text_ += hex[c >> 4];
                text_ += hex[c & 0xF];
            }
        }
        text_.append(run, static_cast<std::size_t>(end - run));
    }

    std::string text_;
    int indent_;
    bool first_ = true;
};

} // namespace

QByteArray entryText(const JournalEntry& entry) {
    const PlannedOperation& operation = entry.operation;
    Layout layout(4, "    ");
    layout.open();
    if (entry.error) {
        layout.key("error");
        layout.text(*entry.error);
    }
    layout.key("operation");
    layout.open();
    layout.key("batchID");
    layout.uuid(operation.batchID);
    layout.key("destination");
    layout.string(operation.destination.fileUrlBytes());
    if (operation.expected) {
        layout.key("expected");
        layout.open();
        layout.key("device");
        layout.integer(operation.expected->device);
        layout.key("inode");
        layout.integer(operation.expected->inode);
        layout.key("modified");
        layout.instant(operation.expected->modified);
        layout.key("size");
        layout.integer(operation.expected->size);
        layout.close();
    }
    layout.key("id");
    layout.uuid(operation.id);
    if (operation.reverses) {
        layout.key("reverses");
        layout.uuid(*operation.reverses);
    }
    layout.key("source");
    layout.string(operation.source.fileUrlBytes());
    layout.key("type");
    layout.enumeration(operation.type);
    layout.close();
    if (entry.outcome) {
        layout.key("outcome");
        layout.enumeration(*entry.outcome);
    }
    layout.key("status");
    layout.enumeration(entry.status);
    layout.key("timestamp");
    layout.instant(entry.timestamp);
    layout.close();
    return layout.take();
}

QByteArray markRecord(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
                      std::optional<OperationOutcome> outcome) {
    Layout layout(0, "");
    layout.open();
    if (error) {
        layout.key("error");
        layout.text(*error);
    }
    layout.key("marked");
    layout.uuid(operationID);
    if (outcome) {
        layout.key("outcome");
        layout.enumeration(*outcome);
    }
    layout.key("schemaVersion");
    layout.integer(JournalDocument::currentVersion);
    layout.key("status");
    layout.enumeration(status);
    layout.close();
    layout.end();
    return layout.take();
}

} // namespace kivo::JournalWriter
