/*
 * Builds a large classification workload from one seeded generator, and folds classifications into
 * a 64-bit number that runs can compare. The stages feed each other: projects come first,
 * associations and files pick from them, then every file gets a neighbour list and an optional
 * assignment. All stages draw from the same stream, so adding, dropping or reordering a single
 * draw changes everything made after it.
 */
#include "support/varied_workload.h"

#include "core/classification/tokens.h"

#include <QStringList>

#include <random>
#include <string>

namespace kivo::testing {

namespace {

// A draw from the engine's own generator, reduced by hand: the standard distributions may differ
// from one library to the next.
struct Draw {
    // The standard fixes this engine's output for a given seed, which is what makes the draws
    // repeatable.
    std::mt19937 random{20250101};
    // Answers 0 to count - 1; count must be above zero, or the remainder divides by zero.
    int below(int count) { return int(random() % std::uint32_t(count)); }
    template <class List>
    const auto& pick(const List& list) {
        // The answer refers into the list, so it lasts only as long as the list does, and an empty
        // list cannot be drawn from.
        return list[below(int(list.size()))];
    }
};

// Draws are indexes into this list, so inserting or moving a word changes the whole workload.
const QStringList words{
    u"Đồ án"_qs,      u"Tốt nghiệp"_qs,  u"Lễ hội"_qs,   u"Đà Lạt"_qs,    u"Mùa hè"_qs,
    u"Tết"_qs,        u"Khai trương"_qs, u"Báo cáo"_qs,  u"Hợp đồng"_qs,  u"Thực đơn"_qs,
    u"Cà phê"_qs,     u"Sài Gòn"_qs,     u"Summer"_qs,   u"Sale"_qs,      u"Campaign"_qs,
    u"Poster"_qs,     u"Banner"_qs,      u"Menu"_qs,     u"Packaging"_qs, u"Lookbook"_qs,
    u"Wedding"_qs,    u"Coffee"_qs,      u"final"_qs,    u"v2"_qs,        u"copy"_qs,
    u"2024"_qs,       u"12345"_qs,       u"ảnh 2"_qs,    u"bản nháp"_qs,  u"FB"_qs,
    u"Αθήνα"_qs,      u"Москва"_qs,      u"東京"_qs,     u"🎉"_qs,         u"Café"_qs,
    u"Cafe\u0301"_qs, u"STRAẞE"_qs,      u"İstanbul"_qs, u"٢٠٢٤"_qs,      u"ＰＯＳＴＥＲ"_qs,
    u"ǅemal"_qs,      u"ﬁnal"_qs,        u"Ωmega"_qs,    u"x"_qs,         u"IMG_2024"_qs,
    u"Screenshot"_qs, u"kv"_qs,          u"ĐỒ_ÁN"_qs,
};
const QStringList extensions{u"png"_qs, u"JPG"_qs, u"psd"_qs, u"ai"_qs, u"pdf"_qs, u"docx"_qs, u"zip"_qs, u""_qs};

// A count of zero gives an empty text but still spends one draw on the separator.
QString phrase(Draw& draw, int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i) parts << draw.pick(words);
    return parts.join(draw.below(3) == 0 ? u"_"_qs : u" "_qs);
}

// 7919 shares no factor with 100000, so different small n give different identifiers: 3 gives
// 23757, padded to 00023757.
Uuid projectId(int n) {
    return *parseUuid(QStringLiteral("%1-0000-4000-8000-000000000000").arg(n * 7919 % 100000, 8, 10, QChar(u'0')));
}

} // namespace

const Instant VariedWorkload::now{800000000};

VariedWorkload VariedWorkload::make() {
    Draw draw;
    VariedWorkload made;
    for (int p = 0; p < 60; ++p) {
        QStringList aliases;
        for (int a = draw.below(3); a > 0; --a) aliases << phrase(draw, 1 + draw.below(2));
        // The ninths are tested first: 36 divides by both 9 and 4 and is archived.
        const ProjectStatus status = p % 9 == 0   ? ProjectStatus::archived
                                     : p % 4 == 0 ? ProjectStatus::dormant
                                                  : ProjectStatus::active;
        Project project =
            Project::make(phrase(draw, 1 + draw.below(3)),
                          FilePath::absolute(u"/home/an/Projects/P"_qs + QString::number(p)), aliases, status);
        // The last project takes the identifier of project 3; the others stay distinct, and none
        // has that of 99.
        project.id = projectId(p == 59 ? 3 : p);
        if (p % 3 == 0) project.lastActivity = Instant{now.seconds - draw.below(14 * 86400)};
        made.projects.push_back(std::move(project));
    }
    // Counts what was kept, since a text without tokens is skipped after its draws are spent.
    while (made.learning.associations.size() < 1500) {
        const Project& project = draw.pick(made.projects);
        const QStringList tokens = Tokens::all(draw.below(2) ? project.name : phrase(draw, 1));
        if (tokens.isEmpty()) continue;
        // Now and then evidence for a project that no longer exists.
        made.learning.associations.push_back(
            {draw.pick(tokens), draw.below(20) == 0 ? projectId(99) : project.id, draw.below(6), draw.below(4)});
    }
    double time = now.seconds - 20 * 86400;
    // The size is checked between bursts only, so the last burst may carry the count a little past
    // 2000.
    while (made.files.size() < 2000) {
        const int inbox = draw.below(inboxes);
        const QString base = draw.below(2) ? draw.pick(made.projects).name : phrase(draw, 1 + draw.below(3));
        // Ordinary bursts add at most 12 files, so one must start at a size from 1001 to 1019.
        // That one adds 90 and leaves the range, so there is exactly one large burst, spread over
        // 90 * 5 = 450 seconds.
        const bool large = made.files.size() > 1000 && made.files.size() < 1020;
        for (int burst = large ? 90 : 1 + draw.below(12); burst > 0; --burst) {
            const QString extension = draw.pick(extensions);
            const QString name = QString::number(made.files.size()) + u' ' + base + u' ' + phrase(draw, draw.below(3)) +
                                 (extension.isEmpty() ? QString() : u'.' + extension);
            time += large ? 5 : 1 + draw.below(400);
            const FilePath url = FilePath::absolute(u"/home/an/Inbox"_qs + QString::number(inbox) + u'/' + name);
            made.files.push_back(FileRecord{url, url.parent(),
                                            FileIdentity{1, std::uint64_t(made.files.size() + 1), 4096, Instant{time}},
                                            std::nullopt, std::nullopt});
        }
        time += draw.below(3000);
    }
    made.files.push_back(made.files[17]);
    for (std::size_t i = 0; i < made.files.size(); ++i) {
        std::vector<std::size_t> near;
        // The window runs from i - 40 to i + 39, cut at both ends; testing i first keeps the
        // unsigned subtraction from wrapping. The file itself may be among its neighbours.
        for (std::size_t j = i >= 40 ? i - 40 : 0; j < std::min(made.files.size(), i + 40); ++j) {
            if (draw.below(3) != 0) near.push_back(j);
        }
        // The repeated record lies far outside the window of file 17, so it is linked by hand.
        if (i == 17) near.push_back(made.files.size() - 1);
        made.neighbours.push_back(std::move(near));
        std::optional<Assignment> assignment;
        if (draw.below(25) == 0) {
            const Category category = CategoryRules::allCases[std::size_t(draw.below(4))];
            const QString fingerprint = draw.below(4) ? made.files[i].fingerprint() : u"elsewhere"_qs;
            assignment = Assignment{fingerprint, draw.pick(made.projects).id, category};
        }
        // Pushed even when empty, so that assignments stay index for index with files.
        made.assignments.push_back(assignment);
    }
    return made;
}

// FNV-1a over the bytes, wrapping at 64 bits. The closing 0xff, a byte UTF-8 never contains, marks
// where a text ends, so "ab", "c" and "a", "bc" give different digests.
void ClassificationDigest::add(std::string_view bytes) {
    for (const char c : bytes) value = (value ^ std::uint8_t(c)) * 1099511628211ull;
    value = (value ^ 0xff) * 1099511628211ull;
}

void ClassificationDigest::add(const QString& text) {
    add(std::string_view(text.toStdString()));
}

void ClassificationDigest::add(std::int64_t number) {
    add(std::string_view(std::to_string(number)));
}

// Candidates and signals are folded in the order they stand, so a mere change of order changes the
// number.
void ClassificationDigest::add(const Classification& classification) {
    add(classification.file.sourceFolder.name());
    add(classification.file.filename());
    add(std::int64_t(classification.category));
    add(std::int64_t(classification.state));
    for (const Candidate& candidate : classification.candidates) {
        add(uuidText(candidate.projectID));
        add(candidate.score);
        for (const Signal& signal : candidate.signals) {
            add(signal.reason);
            add(signal.points);
        }
    }
}

} // namespace kivo::testing
