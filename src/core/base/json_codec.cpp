#include "core/base/json_codec.h"

#include <cmath>

namespace kivo::json {

DecodeError::DecodeError(const std::string& problem, const std::string& where)
    : problem_(problem), where_(where), text_("The data could not be read: " + problem + " tại " + where + ".") {}

DecodeError DecodeError::naming(const QString& document) const {
    if (!document_.empty()) {
        return *this;
    }
    DecodeError named = *this;
    named.document_ = document.toStdString();
    named.text_ = "The data of " + named.document_ + " could not be read: " + problem_ + " tại " + where_ + ".";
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

void libraryFailure(const Json::exception& error, const std::string& where) {
    // The library's own sentence is English; its code ("[json.exception.parse_error.101]") says
    // what went wrong to whoever looks into the file.
    const std::string text = error.what();
    const std::string code = text.substr(0, text.find(']') + 1);
    throw DecodeError("không phải JSON hợp lệ (" + code + ")", where);
}

Json parse(const QByteArray& bytes) {
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::exception& error) {
        // Besides syntax errors (parse_error) the parser throws out_of_range for a number beyond a
        // double ("1e400", a 400-digit integer): a malformed document as well, and so is anything
        // else the library may throw on the way.
        libraryFailure(error, "$");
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

FilePath Codec<FilePath>::decode(const Json& j, const std::string& where) {
    const QString text = Codec<QString>::decode(j, where);
    if (auto path = FilePath::fromFileUrl(text)) return *path;
    wrongType("địa chỉ tệp đầy đủ (file URL)", where);
}

Uuid Codec<Uuid>::decode(const Json& j, const std::string& where) {
    const QString text = Codec<QString>::decode(j, where);
    if (auto id = parseUuid(text)) return *id;
    wrongType("mã UUID", where);
}

} // namespace kivo::json
