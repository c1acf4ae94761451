#include "core/operations/plan_destinations.h"

#include "core/base/path_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace kivo::PlanDestinations {

namespace {

constexpr int largestNumber = 10000;

const QRegularExpression& spaces() {
    static const QRegularExpression pattern(u"\\s"_qs, QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

bool renamesFreely(const PlannedOperation& operation) {
    // An undo must go back exactly where its file came from; a folder creation is named by its path.
    return operation.type == OperationType::move || operation.type == OperationType::rename;
}

} // namespace

QString numbered(const QString& name, int number) {
    const NameParts parts = splitName(name);
    const bool joined = !parts.stem.contains(spaces()) && (parts.stem.contains(u'-') || parts.stem.contains(u'_'));
    QString result = parts.stem + (joined ? u'_' : u' ') + QString::number(number);
    if (parts.extension && !parts.extension->isEmpty()) {
        result += u'.' + *parts.extension;
    }
    return result;
}

std::vector<PlannedOperation> distinct(std::vector<PlannedOperation> operations) {
    QSet<QString> held;
    for (const PlannedOperation& operation : operations) {
        held.insert(PathSafety::key(operation.destination));
    }
    QSet<QString> claimed;
    // Where the search for each clashing destination stopped, so that many files of one name are
    // numbered in one pass rather than each counting up from 2 again.
    QHash<QString, int> nextNumber;
    for (PlannedOperation& operation : operations) {
        const QString key = PathSafety::key(operation.destination);
        if (claimed.contains(key) && renamesFreely(operation)) {
            const FilePath folder = operation.destination.parent();
            const QString name = operation.destination.name();
            for (int number = nextNumber.value(key, 2); number <= largestNumber; ++number) {
                const FilePath candidate = folder.appending(numbered(name, number));
                const QString candidateKey = PathSafety::key(candidate);
                if (!held.contains(candidateKey)) {
                    operation.destination = candidate;
                    held.insert(candidateKey);
                    nextNumber.insert(key, number + 1);
                    break;
                }
            }
        }
        claimed.insert(PathSafety::key(operation.destination));
    }
    return operations;
}

} // namespace kivo::PlanDestinations
