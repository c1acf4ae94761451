#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace kivo {

// An optional text as views read it: whether there is one, and the text (empty when there is none).
class Notice {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString text MEMBER text)

public:
    Notice() = default;
    explicit Notice(const std::optional<QString>& given) : shown(given.has_value()), text(given.value_or(QString())) {}

    bool shown = false;
    QString text;
};

} // namespace kivo
