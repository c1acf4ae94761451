#pragma once

// The strict JSON codec every stored document goes through.
//
// A record lists its stored fields once, in a static jsonFields():
//
//     static auto jsonFields() { return std::tuple{field("id", &Project::id), field("name", &Project::name)}; }
//
// A member of type std::optional<T> is optional: left out when it has no value, and read as none when
// absent or null. Every other member is required. A missing required member or a JSON value of the
// wrong type fails the whole document with DecodeError; members the record does not know are ignored.
// Enumerations are stored by raw value through an EnumRawValues specialisation (see below); an unknown
// raw value fails. Numbers are finite, dates seconds since 2001 (bounded, see Codec<Instant>), byte
// data standard Base64, paths absolute file URLs, identifiers upper-case UUID text, sets arrays,
// string-keyed maps objects. Output is pretty-printed with sorted keys; 64-bit integers stay exact in
// both directions.

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/uuid.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace kivo::json {

using Json = nlohmann::json;

// A document that does not match its record: says what and where ("$.projects[0].aliases", told as
// "tại mục projects[0].aliases"), and, once its owner has named it, which document ("state.json"),
// so that a refusal to read one of several documents says which. The sentence around them is the
// engine's, translated where it is shown; what is wrong is written in Vietnamese here, since no table
// could know every place. No text of the JSON library reaches it.
class DecodeError : public std::exception {
public:
    // `where` empty: the problem says where itself.
    DecodeError(const std::string& problem, const std::string& where);
    const char* what() const noexcept override { return text_.c_str(); }

    // The same error naming `document`; an error that names one already is kept as it is.
    DecodeError naming(const QString& document) const;

private:
    std::string problem_;
    std::string where_;
    std::string document_;
    std::string text_;
};

class EncodeError : public std::exception {
public:
    explicit EncodeError(std::string problem) : text_(std::move(problem)) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

template <class Record, class Member>
struct Field {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr Field<Record, Member> field(const char* name, Member Record::*member) {
    return {name, member};
}

// Specialise for each stored enumeration:
//     template <> struct EnumRawValues<Role> {
//         static constexpr std::array values{std::pair{Role::watch, "watch"}, std::pair{Role::projectHome,
//         "projectHome"}};
//     };
template <class E>
struct EnumRawValues;

template <class E>
concept StoredEnum = std::is_enum_v<E> && requires {
    EnumRawValues<E>::values;
};

template <StoredEnum E>
QString rawValue(E value) {
    for (const auto& [item, text] : EnumRawValues<E>::values) {
        if (item == value) {
            return QString::fromUtf8(text);
        }
    }
    return {};
}

template <StoredEnum E>
std::optional<E> fromRawValue(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    for (const auto& [item, name] : EnumRawValues<E>::values) {
        if (utf8 == name) {
            return item;
        }
    }
    return std::nullopt;
}

template <class T>
concept Record = requires {
    T::jsonFields();
};

template <class T>
struct Codec;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Path helpers for error messages.
std::string memberPath(const std::string& parent, const char* name);
std::string indexPath(const std::string& parent, size_t index);
std::string keyPath(const std::string& parent, const std::string& key);
[[noreturn]] void wrongType(const char* expected, const std::string& where);

template <class T>
Json toJson(const T& value) {
    return Codec<T>::encode(value);
}

// The JSON library's own exceptions (a value read as the wrong kind, a missing element) never leave
// a decoder: they fail the document like any other mismatch, at the value being read.
[[noreturn]] void libraryFailure(const std::string& where);

template <class T>
T fromJson(const Json& value, const std::string& where = "$") {
    try {
        return Codec<T>::decode(value, where);
    } catch (const Json::exception&) {
        libraryFailure(where);
    }
}

// Whole documents.
QByteArray dump(const Json& value);
Json parse(const QByteArray& bytes);

template <class T>
QByteArray encodeDocument(const T& value) {
    return dump(toJson(value));
}

template <class T>
T decodeDocument(const QByteArray& bytes) {
    return fromJson<T>(parse(bytes));
}

// ---- scalar codecs -------------------------------------------------------------------------------

template <>
struct Codec<bool> {
    static Json encode(bool value) { return value; }
    static bool decode(const Json& j, const std::string& where) {
        if (!j.is_boolean()) wrongType("giá trị đúng/sai", where);
        return j.get<bool>();
    }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct Codec<T> {
    static Json encode(T value) { return value; }
    static T decode(const Json& j, const std::string& where) {
        if (j.is_number_unsigned()) {
            const auto value = j.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                wrongType("số nguyên trong giới hạn", where);
            return static_cast<T>(value);
        }
        if (j.is_number_integer()) {
            const auto value = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (value < 0) wrongType("số nguyên không âm", where);
                if (static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max())
                    wrongType("số nguyên trong giới hạn", where);
            } else {
                if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
                    wrongType("số nguyên trong giới hạn", where);
            }
            return static_cast<T>(value);
        }
        wrongType("số nguyên", where);
    }
};

template <>
struct Codec<double> {
    static Json encode(double value);
    static double decode(const Json& j, const std::string& where);
};

template <>
struct Codec<QString> {
    static Json encode(const QString& value) { return value.toStdString(); }
    static QString decode(const Json& j, const std::string& where);
};

// Dates: at most 10^15 s (about 31.7 million years) from 2001 either way. No clock gives a date beyond
// that, and the bound keeps every conversion of a stored date to calendar time or to whole
// milliseconds in range; a date outside it is neither written nor read.
template <>
struct Codec<Instant> {
    static constexpr double largestSeconds = 1e15;
    static Json encode(Instant value);
    static Instant decode(const Json& j, const std::string& where);
};

// Byte data: standard Base64.
template <>
struct Codec<QByteArray> {
    static Json encode(const QByteArray& value);
    static QByteArray decode(const Json& j, const std::string& where);
};

// Paths: absolute file URLs.
template <>
struct Codec<FilePath> {
    static Json encode(const FilePath& value) { return value.fileUrlBytes().toStdString(); }
    static FilePath decode(const Json& j, const std::string& where);
};

template <>
struct Codec<Uuid> {
    static Json encode(const Uuid& value) {
        const std::array<char, 36> text = uuidCharacters(value);
        return std::string(text.data(), text.size());
    }
    static Uuid decode(const Json& j, const std::string& where);
};

template <StoredEnum E>
struct Codec<E> {
    static Json encode(E value) { return rawValue(value).toStdString(); }
    static E decode(const Json& j, const std::string& where) {
        const QString text = Codec<QString>::decode(j, where);
        if (auto value = fromRawValue<E>(text)) return *value;
        throw DecodeError("giá trị lạ \"" + text.toStdString() + "\"", where);
    }
};

// ---- containers ----------------------------------------------------------------------------------

template <class T>
struct Codec<std::vector<T>> {
    static Json encode(const std::vector<T>& values) {
        Json array = Json::array();
        for (const auto& value : values) array.push_back(toJson(value));
        return array;
    }
    static std::vector<T> decode(const Json& j, const std::string& where) {
        if (!j.is_array()) wrongType("danh sách", where);
        std::vector<T> values;
        values.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) values.push_back(fromJson<T>(j[i], indexPath(where, i)));
        return values;
    }
};

template <class T>
struct Codec<QList<T>> {
    static Json encode(const QList<T>& values) {
        Json array = Json::array();
        for (const auto& value : values) array.push_back(toJson(value));
        return array;
    }
    static QList<T> decode(const Json& j, const std::string& where) {
        if (!j.is_array()) wrongType("danh sách", where);
        QList<T> values;
        values.reserve(static_cast<qsizetype>(j.size()));
        for (size_t i = 0; i < j.size(); ++i) values.append(fromJson<T>(j[i], indexPath(where, i)));
        return values;
    }
};

// Sets are arrays whose order carries no meaning.
template <class T>
struct Codec<std::set<T>> {
    static Json encode(const std::set<T>& values) {
        Json array = Json::array();
        for (const auto& value : values) array.push_back(toJson(value));
        return array;
    }
    static std::set<T> decode(const Json& j, const std::string& where) {
        if (!j.is_array()) wrongType("danh sách", where);
        std::set<T> values;
        for (size_t i = 0; i < j.size(); ++i) values.insert(fromJson<T>(j[i], indexPath(where, i)));
        return values;
    }
};

template <class T>
struct Codec<std::map<QString, T>> {
    static Json encode(const std::map<QString, T>& values) {
        Json object = Json::object();
        for (const auto& [key, value] : values) object[key.toStdString()] = toJson(value);
        return object;
    }
    static std::map<QString, T> decode(const Json& j, const std::string& where) {
        if (!j.is_object()) wrongType("đối tượng", where);
        std::map<QString, T> values;
        for (const auto& [key, value] : j.items()) {
            values.emplace(QString::fromStdString(key), fromJson<T>(value, keyPath(where, key)));
        }
        return values;
    }
};

// A whole document that may hold nothing ("zip-cleanup.json"): null when empty. Optional members of
// records do not come here; they are left out instead.
template <class T>
struct Codec<std::optional<T>> {
    static Json encode(const std::optional<T>& value) { return value ? toJson(*value) : Json(nullptr); }
    static std::optional<T> decode(const Json& j, const std::string& where) {
        if (j.is_null()) return std::nullopt;
        return fromJson<T>(j, where);
    }
};

// ---- records -------------------------------------------------------------------------------------

template <Record T>
struct Codec<T> {
    static Json encode(const T& record) {
        Json object = Json::object();
        std::apply([&](const auto&... fields) { (encodeField(object, record, fields), ...); }, T::jsonFields());
        return object;
    }

    static T decode(const Json& j, const std::string& where) {
        if (!j.is_object()) wrongType("đối tượng", where);
        T record{};
        std::apply([&](const auto&... fields) { (decodeField(j, record, fields, where), ...); }, T::jsonFields());
        return record;
    }

private:
    template <class Member>
    static void encodeField(Json& object, const T& record, const Field<T, Member>& f) {
        const Member& value = record.*(f.member);
        if constexpr (IsOptional<Member>::value) {
            if (value) object[f.name] = toJson(*value);
        } else {
            object[f.name] = toJson(value);
        }
    }

    template <class Member>
    static void decodeField(const Json& object, T& record, const Field<T, Member>& f, const std::string& where) {
        const auto found = object.find(f.name);
        const std::string path = memberPath(where, f.name);
        if constexpr (IsOptional<Member>::value) {
            if (found == object.end() || found->is_null()) {
                record.*(f.member) = std::nullopt;
            } else {
                record.*(f.member) = fromJson<typename Member::value_type>(*found, path);
            }
        } else {
            if (found == object.end()) throw DecodeError("thiếu mục bắt buộc", path);
            record.*(f.member) = fromJson<Member>(*found, path);
        }
    }
};

} // namespace kivo::json
