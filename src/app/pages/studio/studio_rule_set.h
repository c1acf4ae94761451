#pragma once

#include "app/pages/studio/studio_document.h"
#include "app/pages/studio/studio_part.h"
#include "app/view_model/keyed_list_model.h"

#include <QString>

namespace kivo {

// The rules tool: the chosen project's rules that send a file extension to a category folder, and the
// image requirements of the studio document. Each edit hands one changed copy of the document back to
// be saved.
class StudioRuleSet : public StudioPart {
    Q_OBJECT

    // The rule being typed: its extension and its category's raw value (a text that names none changes
    // nothing).
    Q_PROPERTY(QString ruleExtension READ ruleExtension WRITE setRuleExtension NOTIFY fieldsChanged)
    Q_PROPERTY(QString ruleCategory READ ruleCategoryName WRITE setRuleCategoryName NOTIFY fieldsChanged)
    // The chosen project's rules as { id (the extension), extension, text } in plain-text order of the
    // extension.
    Q_PROPERTY(kivo::KeyedListModel* rules READ rules CONSTANT)
    Q_PROPERTY(int minimumWidth READ minimumWidth NOTIFY documentChanged)
    Q_PROPERTY(int minimumHeight READ minimumHeight NOTIFY documentChanged)
    Q_PROPERTY(int maximumMegabytes READ maximumMegabytes NOTIFY documentChanged)

public:
    StudioRuleSet(StudioFields& fields, const StudioDocument& document);

    Q_INVOKABLE void saveRule();
    Q_INVOKABLE void removeRule(const QString& extension);
    // A stepper of the image requirements: "minimumWidth", "minimumHeight" or "maximumMegabytes".
    Q_INVOKABLE void setImageLimit(const QString& limit, double value);

    const QString& ruleExtension() const;
    void setRuleExtension(const QString& text);
    QString ruleCategoryName() const;
    void setRuleCategoryName(const QString& name);
    KeyedListModel* rules() { return &rules_; }
    int minimumWidth() const;
    int minimumHeight() const;
    int maximumMegabytes() const;

private:
    void list();

    const StudioDocument& document_;
    KeyedListModel rules_;
};

} // namespace kivo
