#include "core/base/json_codec.h"

#include <cmath>

namespace kivo::json {

namespace {

// Where the problem lies, in words: the member's path without the notation's "$" for the document
// ("tại mục projects[0].name"), the document itself ("tại gốc tài liệu"), or a place its reader
// described ("tại journal.json.log, byte thứ 40"); nothing when the problem says where itself.
std::string placeText(const std::string& where) {
    if (where.empty()) {
        return {};
    }
    if (where == "$") {
        return " tại gốc tài liệu";
    }
    if (where.starts_with("$.")) {
        return " tại mục " + where.substr(2);
    }
    if (where.starts_with("$[")) {
        return " tại mục " + where.substr(1);
    }
    return " tại " + where;
}

} // namespace

DecodeError::DecodeError(const std::string& problem, const std::string& where)
    : problem_(problem), where_(where), text_("The data could not be read: " + problem + placeText(where) + ".") {}

DecodeError DecodeError::naming(const QString& document) const {
    if (!document_.empty()) {
        return *this;
    }
    DecodeError named = *this;
    named.document_ = document.toStdString();
    named.text_ = "The data of " + named.document_ + " could not be read: " + problem_ + placeText(where_) + ".";
    return named;
}

std::string memberPath(const std::string& parent, const char* name) {
    return parent + "." + name;
}

std::string indexPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

std::string keyPath(const std::string& parent, const std::string& key) {
    return parent + "[\"" + key + "\"]";
}

void wrongType(const char* expected, const std::string& where) {
    throw DecodeError(std::string("cần ") + expected, where);
}

QByteArray dump(const Json& value) {
    // nlohmann's object keeps its members in std::map order, which is the sorted-key layout we want.
    const std::string text = value.dump(2, ' ', false, Json::error_handler_t::strict);
    return QByteArray::fromStdString(text + "\n");
}

void libraryFailure(const std::string& where) {
    // The library's own sentence is English and its code means nothing to the reader: what is wrong
    // is that the value is not what the record needs, and where says which value.
    throw DecodeError("giá trị không đúng dạng cần có", where);
}

namespace {

// Where a syntax error lies, as a text editor shows it: the line and the byte in that line, from 1.
std::string linePosition(const QByteArray& bytes, std::size_t byte) {
    const QByteArrayView before = QByteArrayView(bytes).first(static_cast<qsizetype>(byte - 1));
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return "dòng " + std::to_string(before.count('\n') + 1) + ", cột " + std::to_string(before.size() - lineStart + 1);
}

} // namespace

Json parse(const QByteArray& bytes) {
    // The library's own sentences are English and name its error codes: the reader is told instead
    // what the file holds, and where the text stops making sense.
    if (bytes.isEmpty()) {
        throw DecodeError("không phải JSON hợp lệ (tệp trống)", "");
    }
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::parse_error& error) {
        // The byte past the last one: the text ended before the document did.
        if (error.byte > static_cast<std::size_t>(bytes.size())) {
            throw DecodeError("không phải JSON hợp lệ (tệp dừng giữa chừng)", "");
        }
        if (error.byte == 0) {
            throw DecodeError("không phải JSON hợp lệ", "");
        }
        throw DecodeError("không phải JSON hợp lệ (lỗi ở " + linePosition(bytes, error.byte) + ")", "");
    } catch (const Json::out_of_range&) {
        // A number beyond a double ("1e400", a 400-digit integer): a malformed document as well.
        throw DecodeError("không phải JSON hợp lệ (có số vượt quá giới hạn đọc được)", "");
    } catch (const Json::exception&) {
        // Anything else the library may throw on the way.
        throw DecodeError("không phải JSON hợp lệ", "");
    }
}

Json Codec<double>::encode(double value) {
    if (!std::isfinite(value)) {
        throw EncodeError("A number that is not finite cannot be stored.");
    }
    return value;
}

double Codec<double>::decode(const Json& j, const std::string& where) {
    if (!j.is_number()) wrongType("số", where);
    const double value = j.get<double>();
    // Parsed text is always finite; a value built in memory need not be.
    if (!std::isfinite(value)) wrongType("số hữu hạn", where);
    return value;
}

Json Codec<Instant>::encode(Instant value) {
    if (std::isfinite(value.seconds) && std::abs(value.seconds) > largestSeconds) {
        throw EncodeError("A date this far from the present cannot be stored.");
    }
    return Codec<double>::encode(value.seconds);
}

Instant Codec<Instant>::decode(const Json& j, const std::string& where) {
    const double seconds = Codec<double>::decode(j, where);
    if (std::abs(seconds) > largestSeconds) wrongType("ngày giờ trong khoảng 10^15 giây quanh năm 2001", where);
    return Instant{seconds};
}

QString Codec<QString>::decode(const Json& j, const std::string& where) {
    if (!j.is_string()) wrongType("chuỗi ký tự", where);
    return QString::fromStdString(j.get_ref<const std::string&>());
}

Json Codec<QByteArray>::encode(const QByteArray& value) {
    return value.toBase64().toStdString();
}

QByteArray Codec<QByteArray>::decode(const Json& j, const std::string& where) {
    const QString text = Codec<QString>::decode(j, where);
    const QByteArray ascii = text.toUtf8();
    auto result = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!result || ascii.size() != text.size() || ascii.size() % 4 != 0) {
        wrongType("Base64 chuẩn", where);
    }
    return *result;
}

namespace {

// A string's UTF-8 bytes as the parser holds them, for the readers of stored forms that need no
// UTF-16 text on the way.
std::string_view stringBytes(const Json& j, const std::string& where) {
    if (!j.is_string()) wrongType("chuỗi ký tự", where);
    return j.get_ref<const std::string&>();
}

} // namespace

FilePath Codec<FilePath>::decode(const Json& j, const std::string& where) {
    if (auto path = FilePath::fromFileUrlBytes(stringBytes(j, where))) return *path;
    wrongType("địa chỉ tệp đầy đủ (file URL)", where);
}

Uuid Codec<Uuid>::decode(const Json& j, const std::string& where) {
    if (auto id = parseUuidCharacters(stringBytes(j, where))) return *id;
    wrongType("mã UUID", where);
}

} // namespace kivo::json
