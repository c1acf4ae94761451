/*
 * Checks how files are matched to projects by points, rule by rule: name matches, learned
 * evidence, recent activity, related files, ranking, the ambiguity cap, confidence states and
 * clusters. Apart from the cluster test, the tests build a World of projects, evidence and
 * thresholds, classify files against a fixed time and compare signals, scores and order. The last
 * two run the same rules through ClassificationPass, where files are added first and then
 * classified by index, and compare the outcome with a single classification or with the full
 * ranking.
 */
#include "core/classification/classification_engine.h"
#include "core/classification/classification_pass.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;

namespace {

constexpr double day = 86400;
// A fixed time, passed to each classification, keeps ages and windows the same on every run.
const Instant now{800000000};

// Pads n to eight digits, so idNumber(3) is 00000003-0000-0000-0000-000000000000. n has to fit in
// eight digits to keep the text well formed. The padding also makes the text order follow n, which
// matters where scores tie.
Uuid idNumber(int n) {
    return *parseUuid(QStringLiteral("%1-0000-0000-0000-000000000000").arg(n, 8, 10, QChar(u'0')));
}

// Files made here share their identity values except the modification time, so two with the same
// time differ only in path. The default time is one hour before now.
FileRecord fileAt(const QString& path, double modified = now.seconds - 3600) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 42, 512, Instant{modified}}, {}, {}};
}

FileRecord file(const QString& name, double modified = now.seconds - 3600) {
    return fileAt(u"/home/an/Downloads/"_qs + name, modified);
}

std::vector<Signal> signals(std::initializer_list<std::pair<const char*, std::int64_t>> items) {
    std::vector<Signal> result;
    for (const auto& [reason, points] : items) result.push_back({QString::fromUtf8(reason), points});
    return result;
}

std::string describe(const std::vector<Signal>& list) {
    std::string text;
    for (const Signal& signal : list)
        text += signal.reason.toStdString() + " (" + std::to_string(signal.points) + "); ";
    return text;
}

// Projects and evidence for one test; projects get identifiers 00000001-…, 00000002-… in order.
struct World {
    std::vector<Project> projects;
    LearningData learning;
    Thresholds thresholds;

    // The identifier comes from the current count, so the first project added is idNumber(1) and
    // the second idNumber(2). Tests that name a project by number depend on the order of the
    // calls. Without lastActivity no activity signal arises.
    Uuid add(const QString& name, QStringList aliases = {}, ProjectStatus status = ProjectStatus::active,
             std::optional<Instant> lastActivity = std::nullopt) {
        Project project = Project::make(name, FilePath::absolute(u"/home/an/Projects/"_qs + name), aliases, status);
        project.id = idNumber(int(projects.size()) + 1);
        project.lastActivity = lastActivity;
        projects.push_back(project);
        return project.id;
    }
    // Tokens are written folded in these tests, "lich" for lịch and "tet" for tết. The expected
    // strengths follow 16 points per confirmation less 24 per rejection, held between -80 and 95:
    // 4 and 1 give 64 - 24 = 40, while 6 and 0 give 96, cut to 95.
    void evidence(const char* token, const Uuid& project, std::int64_t confirmations, std::int64_t rejections) {
        learning.associations.push_back({QString::fromUtf8(token), project, confirmations, rejections});
    }
    Classification classify(const FileRecord& target, const std::vector<FileRecord>& neighbours = {},
                            const std::optional<Assignment>& assignment = std::nullopt) const {
        return ClassificationEngine::classify(target, projects, learning, neighbours, thresholds, assignment, now);
    }
    // Looks up by project, not by rank. On a miss it records a failure and returns an empty
    // candidate, because the fatal gtest macros can only be used in functions that return void.
    Candidate candidate(const Classification& result, const Uuid& project) const {
        for (const Candidate& c : result.candidates) {
            if (c.projectID == project) return c;
        }
        ADD_FAILURE() << "no candidate";
        return {};
    }
};

} // namespace

TEST(ClassificationEngine, WithoutProjectsThereIsNoCandidate) {
    World world;
    const FileRecord poster = file(u"poster.PNG"_qs);
    const Classification result = world.classify(poster);
    EXPECT_TRUE(result.candidates.empty());
    EXPECT_FALSE(result.prediction());
    EXPECT_EQ(result.state, ConfidenceState::noIdea);
    EXPECT_EQ(result.category, Category::exportFolder);
    EXPECT_EQ(result.id(), poster.id());

    // No project has this identifier, yet the category of the assignment still replaces the one
    // derived from the extension.
    const Classification assigned =
        world.classify(poster, {}, Assignment{poster.fingerprint(), idNumber(9), Category::assets});
    EXPECT_EQ(assigned.category, Category::assets);
}

TEST(ClassificationEngine, NameSignals) {
    struct Case {
        const char* name;
        QStringList aliases;
        const char* filename;
        std::vector<Signal> expected;
    };
    // A match of the whole name gives 72 points for one word and 78 for several; words found apart
    // give 32. The reason carries the name as the project spells it, not as the file does.
    const Case cases[] = {
        {"Summer Sale", {}, "2024 summer-sale post 3.png", signals({{"Alias: Summer Sale", 78}})},
        {"Acme", {u"QN"_qs}, "QN post.png", signals({{"Alias: QN", 72}})},
        // The name with the most tokens wins; on equal counts the earliest in the list.
        {"Acme", {u"Acme Studio"_qs}, "acme studio poster.png", signals({{"Alias: Acme Studio", 78}})},
        {"Acme", {u"acme"_qs}, "ACME poster.png", signals({{"Alias: Acme", 72}})},
        {"Đồ Án Tốt Nghiệp", {}, "DO_AN_TOT_NGHIEP_chuong2.docx", signals({{"Alias: Đồ Án Tốt Nghiệp", 78}})},
        // Tokens of the name apart or in another order are only a partial match.
        {"Summer Sale", {}, "sale poster summer.png", signals({{"Partial name match", 32}})},
        {"Lễ hội Đà Lạt", {}, "da lat 3.jpg", signals({{"Partial name match", 32}})},
        // Aliases never give a partial match, and generic words never match at all.
        {"Xyz", {u"Summer Sale"_qs}, "summer poster.png", {}},
        {"Final Copy", {}, "final copy.png", {}},
    };
    for (const Case& c : cases) {
        World world;
        const Uuid project = world.add(QString::fromUtf8(c.name), c.aliases);
        const Candidate result = world.candidate(world.classify(file(QString::fromUtf8(c.filename))), project);
        EXPECT_EQ(result.signals, c.expected) << c.filename << ": " << describe(result.signals);
    }
}

// Of a project's matching associations only the strongest positive and the strongest negative one
// give a signal; the others add nothing.
TEST(ClassificationEngine, LearnedEvidence) {
    World world;
    const Uuid acme = world.add(u"Acme"_qs);
    const Uuid other = world.add(u"Other"_qs);
    world.evidence("poster", acme, 4, 1);  // 40
    world.evidence("poster", other, 4, 1); // 40
    world.evidence("banner", other, 3, 0); // 48
    world.evidence("lich", other, 1, 2);   // -32
    world.evidence("tet", other, 3, 0);    // 48, later: the earlier banner wins the tie
    world.evidence("he", other, 0, 2);     // -48

    // After a name match the reinforcement only tops the score up to the association's strength.
    const Classification named = world.classify(file(u"Acme poster.png"_qs));
    // Poster is worth 40 and the name already gives 72, so the top-up is max(0, 40 - 72) = 0, and
    // the signal is still listed.
    EXPECT_EQ(world.candidate(named, acme).signals,
              signals({{"Alias: Acme", 72}, {"Learned token reinforcement: poster", 0}}));
    EXPECT_EQ(world.candidate(named, acme).score, 72);

    // Other takes banner at 48 and he at -48, passing over lich at -32, so its score is 48 - 48 =
    // 0. The marked words in the file name meet the unmarked tokens.
    const Classification learned = world.classify(file(u"poster banner lịch tết hè.png"_qs));
    EXPECT_EQ(world.candidate(learned, acme).signals, signals({{"Learned token reinforcement: poster", 40}}));
    EXPECT_EQ(world.candidate(learned, other).signals,
              signals({{"Learned token reinforcement: banner", 48}, {"Rejected token: he", -48}}));
    EXPECT_EQ(world.candidate(learned, other).score, 0);
}

TEST(ClassificationEngine, ARejectionAloneScoresZeroAndOpensNoBonus) {
    World world;
    const Uuid acme = world.add(u"Acme"_qs, {}, ProjectStatus::active, Instant{now.seconds - day});
    // Four rejections would make -96, but the floor is -80. The activity a day ago and the related
    // file below would each earn points, yet they count only beside a positive signal, and the
    // score does not go below zero.
    world.evidence("poster", acme, 0, 4);
    const FileRecord target = file(u"poster.png"_qs);
    const FileRecord related = file(u"Acme poster 2.png"_qs, target.identity.modified.seconds + 60);
    const Candidate result = world.candidate(world.classify(target, {related}), acme);
    EXPECT_EQ(result.signals, signals({{"Rejected token: poster", -80}}));
    EXPECT_EQ(result.score, 0);
}

TEST(ClassificationEngine, RecentActivityNeedsAPositiveSignalAndTheLastSevenDays) {
    struct Case {
        ProjectStatus status;
        double age;          // seconds before now
        std::int64_t points; // 0: no signal
    };
    // The span includes an age of 0 and excludes exactly seven days, and activity in the future
    // earns nothing. An active project gets 10 points, a dormant or archived one 4.
    const Case cases[] = {
        {ProjectStatus::active, day, 10}, {ProjectStatus::dormant, day, 4},         {ProjectStatus::archived, day, 4},
        {ProjectStatus::active, 0, 10},   {ProjectStatus::active, 7 * day - 1, 10}, {ProjectStatus::active, 7 * day, 0},
        {ProjectStatus::active, -60, 0},
    };
    for (const Case& c : cases) {
        World world;
        const Uuid acme = world.add(u"Acme"_qs, {}, c.status, Instant{now.seconds - c.age});
        const Candidate result = world.candidate(world.classify(file(u"acme poster.png"_qs)), acme);
        const std::vector<Signal> expected = c.points
                                                 ? signals({{"Alias: Acme", 72}, {"Recent project activity", c.points}})
                                                 : signals({{"Alias: Acme", 72}});
        EXPECT_EQ(result.signals, expected) << c.age << ": " << describe(result.signals);
    }
}

TEST(ClassificationEngine, RelatedFilesInTheTenMinuteWindow) {
    const FileRecord target = file(u"Acme poster.png"_qs);
    const double t = target.identity.modified.seconds;
    struct Case {
        const char* what;
        std::vector<FileRecord> neighbours;
        std::int64_t points; // 0: no signal
    };
    // A related file is a different file in the same folder, modified less than 600 seconds before
    // or after, that shares a token with the target and names the project. Each adds 9 points up
    // to 18, so a third one changes nothing.
    const Case cases[] = {
        {"599 s later", {file(u"Acme poster 2.png"_qs, t + 599)}, 9},
        {"599 s earlier", {file(u"ACME_poster_3.psd"_qs, t - 599)}, 9},
        {"600 s apart", {file(u"Acme poster 2.png"_qs, t + 600)}, 0},
        {"two", {file(u"Acme poster 2.png"_qs, t + 10), file(u"Acme poster 3.png"_qs, t + 20)}, 18},
        {"three, capped",
         {file(u"Acme poster 2.png"_qs, t + 10), file(u"Acme poster 3.png"_qs, t + 20),
          file(u"Acme poster 4.png"_qs, t + 30)},
         18},
        {"the file itself", {target}, 0},
        {"another folder", {fileAt(u"/home/an/Desktop/Acme poster 2.png"_qs, t)}, 0},
        {"no shared token", {file(u"QN banner.png"_qs, t)}, 0},
        {"without the project's name", {file(u"poster 2.png"_qs, t)}, 0},
    };
    for (const Case& c : cases) {
        World world;
        // The alias makes "QN banner.png" name the project while sharing no token with the target,
        // so that case fails on the token rule alone.
        const Uuid acme = world.add(u"Acme"_qs, {u"QN"_qs});
        const Candidate result = world.candidate(world.classify(target, c.neighbours), acme);
        const std::vector<Signal> expected =
            c.points ? signals({{"Alias: Acme", 72}, {"Related files in export window", c.points}})
                     : signals({{"Alias: Acme", 72}});
        EXPECT_EQ(result.signals, expected) << c.what << ": " << describe(result.signals);
    }
}

TEST(ClassificationEngine, SignalsComeInTheirFixedOrder) {
    World world;
    const Uuid acme = world.add(u"Acme"_qs, {u"Acme Studio"_qs}, ProjectStatus::active, Instant{now.seconds - day});
    // Six confirmations give 95 and the name has already given 78, so the top-up is 17. With the
    // rejection, the activity and one related file the sum is 78 + 17 - 24 + 10 + 9 = 90.
    world.evidence("poster", acme, 6, 0);
    world.evidence("lich", acme, 0, 1);
    const FileRecord target = file(u"Acme Studio poster lịch.png"_qs);
    const FileRecord related = file(u"acme poster 2.png"_qs, target.identity.modified.seconds + 5);
    const Candidate result = world.candidate(world.classify(target, {related}), acme);
    EXPECT_EQ(result.signals, signals({{"Alias: Acme Studio", 78},
                                       {"Learned token reinforcement: poster", 17},
                                       {"Rejected token: lich", -24},
                                       {"Recent project activity", 10},
                                       {"Related files in export window", 9}}));
    EXPECT_EQ(result.score, 90);
}

TEST(ClassificationEngine, EqualScoresRankByIdentifierText) {
    World world;
    Project later = Project::make(u"Poster Alpha"_qs, FilePath::absolute(u"/p/a"_qs));
    // The two identifiers are written in different letter case. By raw character codes F comes
    // before a, yet a0000000 has to rank first, so case must not decide.
    later.id = *parseUuid(u"F0000000-0000-0000-0000-000000000000"_qs);
    Project earlier = Project::make(u"Poster Beta"_qs, FilePath::absolute(u"/p/b"_qs));
    earlier.id = *parseUuid(u"a0000000-0000-0000-0000-000000000000"_qs);
    // Has the smallest identifier but no points; it has to come last because the score is compared
    // before the identifier.
    Project unscored = Project::make(u"Zeta"_qs, FilePath::absolute(u"/p/z"_qs));
    unscored.id = *parseUuid(u"00000000-0000-0000-0000-000000000001"_qs);
    world.projects = {later, unscored, earlier};
    const Classification result = world.classify(file(u"poster.png"_qs));
    ASSERT_EQ(result.candidates.size(), 3u);
    EXPECT_EQ(result.candidates[0].projectID, earlier.id);
    EXPECT_EQ(result.candidates[1].projectID, later.id);
    EXPECT_EQ(result.candidates[2].projectID, unscored.id);
    // 32 and 32: the tie is too close to call.
    EXPECT_EQ(result.candidates[0].signals.back(), (Signal{u"Ambiguous competing project — review required"_qs, 0}));
}

// A leader less than 15 points ahead is cut to 69 at most. In the first block 80 against 70 is a
// lead of 10, so the signal is 69 - 80 = -11. The cap comes after the ranking, so the leader stays
// first with the lower score.
TEST(ClassificationEngine, AmbiguityCapsACloseLead) {
    // file tokens: poster, mua, he
    const FileRecord target = file(u"poster mùa hè.png"_qs);
    {
        World world;
        const Uuid alpha = world.add(u"Alpha"_qs);
        const Uuid summer = world.add(u"Mùa Hè"_qs);
        world.evidence("poster", alpha, 5, 0);  // 80
        world.evidence("poster", summer, 1, 1); // -8: 78 - 8 = 70
        const Classification result = world.classify(target);
        ASSERT_EQ(result.candidates.size(), 2u);
        EXPECT_EQ(result.candidates[0].projectID, alpha) << "capped, yet still first";
        EXPECT_EQ(result.candidates[0].score, 69);
        EXPECT_EQ(result.candidates[0].signals.back(),
                  (Signal{u"Ambiguous competing project — review required"_qs, -11}));
        EXPECT_EQ(result.candidates[1].score, 70);
        EXPECT_EQ(result.state, ConfidenceState::noIdea);
    }
    // Leader: 16 per confirmation, plus 4 when dormant and recently active. Runner-up: its learned
    // strength plus 9 per related file.
    struct Case {
        std::int64_t leaderConfirmations;
        bool leaderRecent;
        std::int64_t runnerConfirmations;
        std::int64_t runnerRejections;
        int runnerRelated;
        std::int64_t leaderScore;
        std::int64_t runnerScore;
        std::optional<std::int64_t> signal; // none: no ambiguity signal
    };
    // These leaders are below 69, so the cap takes nothing away and the signal, where present,
    // carries 0. Row two: 4 × 16 = 64 against 2 × 16 + 2 × 9 = 50, a lead of 14. Row three: 64
    // against 64 - 24 + 9 = 49, a lead of 15, which is no longer ambiguous.
    const Case cases[] = {
        {3, true, 3, 0, 0, 52, 48, 0},             // lead 4
        {4, false, 2, 0, 2, 64, 50, 0},            // lead 14
        {4, false, 4, 1, 1, 64, 49, std::nullopt}, // lead 15
        {4, false, 3, 0, 0, 64, 48, std::nullopt}, // lead 16
    };
    for (const Case& c : cases) {
        World world;
        const Uuid leader = world.add(u"Alpha"_qs, {}, c.leaderRecent ? ProjectStatus::dormant : ProjectStatus::active,
                                      c.leaderRecent ? std::optional(Instant{now.seconds - day}) : std::nullopt);
        const Uuid runner = world.add(u"Beta"_qs);
        world.evidence("poster", leader, c.leaderConfirmations, 0);
        world.evidence("poster", runner, c.runnerConfirmations, c.runnerRejections);
        std::vector<FileRecord> neighbours;
        // These files name Beta and share poster with the target, so the bonus goes to the
        // runner-up and leaves Alpha untouched.
        for (int n = 0; n < c.runnerRelated; ++n) {
            neighbours.push_back(
                file(QStringLiteral("Beta poster %1.png").arg(n), target.identity.modified.seconds + 1));
        }
        const Classification result = world.classify(target, neighbours);
        ASSERT_EQ(result.candidates.size(), 2u);
        EXPECT_EQ(result.candidates[0].projectID, leader);
        EXPECT_EQ(result.candidates[0].score, c.leaderScore);
        EXPECT_EQ(result.candidates[1].score, c.runnerScore);
        // back() needs at least one signal. Each row gives the leader confirmations for poster, so
        // the list is not empty even without the ambiguity signal.
        const Signal last = result.candidates[0].signals.back();
        if (c.signal) {
            EXPECT_EQ(last, (Signal{u"Ambiguous competing project — review required"_qs, *c.signal})) << c.leaderScore;
        } else {
            EXPECT_NE(last.reason, u"Ambiguous competing project — review required"_qs) << c.leaderScore;
        }
    }
}

TEST(ClassificationEngine, NoAmbiguityForASingleCandidateOrAZeroLead) {
    World single;
    single.add(u"Acme"_qs);
    EXPECT_EQ(single.classify(file(u"acme.png"_qs)).candidates[0].signals, signals({{"Alias: Acme", 72}}));

    // Both projects score 0, so the lead is 0 as well, but a leader without points gets no
    // ambiguity signal.
    World zero;
    zero.add(u"Acme"_qs);
    zero.add(u"Beta"_qs);
    const Classification result = zero.classify(file(u"poster.png"_qs));
    EXPECT_TRUE(result.candidates[0].signals.empty());
    EXPECT_EQ(result.candidates[0].score, 0);
}

TEST(ClassificationEngine, AnAssignmentConfirmsOnlyItsOwnFileVersion) {
    World world;
    const Uuid acme = world.add(u"Acme"_qs);
    const Uuid beta = world.add(u"Acme Beta"_qs);
    const FileRecord target = file(u"acme beta poster.psd"_qs);
    FileRecord rewritten = target;
    rewritten.identity.size += 1;

    // By name alone Acme Beta would win with 78 to 72. The matching assignment puts Acme at 100
    // and replaces its other signals by the single confirmation. With the stale one below, the 6
    // points between the names count again and the leader is cut to 69.
    const Classification confirmed =
        world.classify(target, {}, Assignment{target.fingerprint(), acme, Category::reference});
    EXPECT_EQ(confirmed.candidates[0].projectID, acme);
    EXPECT_EQ(confirmed.candidates[0].score, 100);
    EXPECT_EQ(confirmed.candidates[0].signals, signals({{"Explicitly confirmed file", 100}}));
    EXPECT_EQ(confirmed.candidates[1].score, 78) << "no ambiguity cap for a confirmed file";
    EXPECT_EQ(confirmed.category, Category::reference);
    EXPECT_EQ(confirmed.state, ConfidenceState::ready);

    // Another version of the file: neither confirmed nor spared the cap, category from the extension.
    const Classification stale =
        world.classify(target, {}, Assignment{rewritten.fingerprint(), acme, Category::reference});
    EXPECT_EQ(stale.candidates[0].projectID, beta);
    EXPECT_EQ(stale.candidates[0].score, 69);
    EXPECT_EQ(stale.category, Category::working);
}

TEST(ClassificationEngine, AnArchivedProjectIsNeverReady) {
    struct Case {
        std::int64_t confirmations;
        Thresholds thresholds;
        ConfidenceState state;
    };
    // The project has no activity and no name match, so the score is the learned strength alone.
    // 95 is above the first limit of 90 but stops at probably because of the status; 80 lies
    // between the two limits and 64 below both.
    const Case cases[] = {
        {6, {90, 70}, ConfidenceState::probably},  // 95
        {5, {90, 70}, ConfidenceState::probably},  // 80
        {4, {90, 70}, ConfidenceState::noIdea},    // 64
        {6, {101, 70}, ConfidenceState::probably}, // invalid thresholds, yet at least `probably`
    };
    for (const Case& c : cases) {
        World world;
        world.thresholds = c.thresholds;
        const Uuid done = world.add(u"Done"_qs, {}, ProjectStatus::archived);
        world.evidence("poster", done, c.confirmations, 0);
        EXPECT_EQ(world.classify(file(u"poster.png"_qs)).state, c.state) << c.confirmations;
    }
    // The same six confirmations do reach ready for an active project, so the evidence is strong
    // enough and the status makes the difference.
    World active;
    const Uuid acme = active.add(u"Acme"_qs);
    active.evidence("poster", acme, 6, 0);
    EXPECT_EQ(active.classify(file(u"poster.png"_qs)).state, ConfidenceState::ready);
}

TEST(ClassificationEngine, ClustersNeedMoreThanTwoFiles) {
    const std::vector<FileRecord> files{
        file(u"poster tết 1.png"_qs), file(u"Poster_tet_2.png"_qs), file(u"POSTER-3.png"_qs),
        file(u"banner tết.png"_qs),   file(u"banner 2.png"_qs),     file(u"final.png"_qs),
    };
    // Poster and tet each occur in three files; banner occurs in two and final in one, too few for
    // a cluster.
    const auto clusters = ClassificationEngine::clusters(files, {});
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0].token, u"poster"_qs);
    ASSERT_EQ(clusters[0].files.size(), 3u);
    EXPECT_EQ(clusters[0].files[2].filename(), u"POSTER-3.png"_qs);
    EXPECT_EQ(clusters[1].token, u"tet"_qs);
    EXPECT_EQ(clusters[1].files.size(), 3u) << "a file with two tokens joins two clusters";

    // A token passed in the second argument opens no cluster, which leaves tet.
    EXPECT_EQ(ClassificationEngine::clusters(files, {u"poster"_qs}).size(), 1u);
}

// One pass classifies file after file with scratch it reuses; nothing may carry over from one file
// to the next.
TEST(ClassificationPass, GivesEachFileWhatASingleClassificationGives) {
    World world;
    const Uuid acme = world.add(u"Acme"_qs, {u"QN"_qs}, ProjectStatus::active, Instant{now.seconds - day});
    const Uuid tet = world.add(u"Tết Campaign"_qs, {u"TC"_qs});
    world.add(u"Empty"_qs);
    world.evidence("poster", acme, 2, 0);
    world.evidence("banner", tet, 0, 1);
    const double t = now.seconds - 3600;
    // The last file matches no project and comes after files that do, so signals left over from
    // them would show up in its result. The first gains 9 points from "QN poster 2.png", which
    // shares poster and carries Acme's alias.
    const std::vector<FileRecord> files{file(u"Acme poster.png"_qs, t), file(u"tết campaign banner.psd"_qs, t + 30),
                                        file(u"QN poster 2.png"_qs, t + 60), file(u"random.txt"_qs, t + 90)};
    ClassificationPass pass(world.projects, world.learning, world.thresholds, now);
    std::vector<std::size_t> indexes;
    // Every file is added before the first one is classified, since neighbours are named by the
    // indexes add returns.
    for (const FileRecord& f : files) indexes.push_back(pass.add(f));
    // Passed along with each file, but it holds the fingerprint of the second only, so the others
    // must come out as if none were given.
    const Assignment assignment{files[1].fingerprint(), tet, Category::working};
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<FileRecord> others;
        std::vector<std::size_t> otherIndexes;
        for (std::size_t j = 0; j < files.size(); ++j) {
            if (j == i) continue;
            others.push_back(files[j]);
            otherIndexes.push_back(indexes[j]);
        }
        const Classification alone = ClassificationEngine::classify(files[i], world.projects, world.learning, others,
                                                                    world.thresholds, assignment, now);
        const Classification inPass = pass.classify(indexes[i], otherIndexes, &assignment);
        ASSERT_EQ(inPass.candidates.size(), alone.candidates.size());
        for (std::size_t c = 0; c < alone.candidates.size(); ++c) {
            EXPECT_EQ(inPass.candidates[c].projectID, alone.candidates[c].projectID) << i;
            EXPECT_EQ(inPass.candidates[c].score, alone.candidates[c].score) << i;
            EXPECT_EQ(inPass.candidates[c].signals, alone.candidates[c].signals) << i;
        }
        EXPECT_EQ(inPass.state, alone.state);
        EXPECT_EQ(inPass.category, alone.category);
    }
    // Neighbour keys: equal tokens get equal ids, so "poster" joins the first and third file only.
    const auto shared = [&](std::size_t a, std::size_t b) {
        const std::span<const int> left = pass.tokens(indexes[a]);
        const std::span<const int> right = pass.tokens(indexes[b]);
        return std::any_of(left.begin(), left.end(),
                           [&](int token) { return std::find(right.begin(), right.end(), token) != right.end(); });
    };
    EXPECT_EQ(pass.tokens(indexes[1]).size(), 3u) << "banner, campaign, tet";
    EXPECT_TRUE(shared(0, 2));
    EXPECT_FALSE(shared(0, 1));
    EXPECT_FALSE(shared(1, 3));
    EXPECT_EQ(pass.folder(indexes[0]), pass.folder(indexes[3]));
}

// A waiting file keeps only its prediction. It must be the first candidate of the full ranking,
// ambiguity cap included, with the state and category decided over every project, also where the
// ranking needs the projects that are not kept: a runner-up, an unscored project first in identifier
// order, the archived rule.
TEST(ClassificationPass, AWaitingFileKeepsTheLeadOfTheFullRanking) {
    struct Case {
        const char* what;
        // Fills the world in place; the order of the add calls gives the projects the numbers used
        // in lead.
        std::function<void(World&)> build;
        const char* filename;
        int lead; // the kept candidate's project number; 0 for none
        std::int64_t score;
        ConfidenceState state;
        bool assigned = false;
    };
    const auto threeProjects = [](World& world) {
        world.add(u"Alpha"_qs);
        world.add(u"Mùa Hè"_qs);
        world.add(u"Gamma"_qs);
    };
    const Case cases[] = {
        {"no projects", [](World&) {}, "poster.png", 0, 0, ConfidenceState::noIdea},
        {"one project, nothing matches", [](World& world) { world.add(u"Acme"_qs); }, "poster.png", 1, 0,
         ConfidenceState::noIdea},
        {"nothing scores: the first in identifier order, its rejection kept",
         [&](World& world) {
             threeProjects(world);
             // Two rejections make -48 and leave Alpha at 0 like the rest, so the identifier
             // decides.
             world.evidence("poster", idNumber(1), 0, 2);
         },
         "poster.png", 1, 0, ConfidenceState::noIdea},
        {"capped lead below the runner-up",
         [&](World& world) {
             threeProjects(world);
             // Five confirmations give Alpha 80. Mùa Hè has 78 - 8 = 70 plus 9 for the neighbour,
             // so 79; the lead of 1 brings Alpha down to 69.
             world.evidence("poster", idNumber(1), 5, 0);
             world.evidence("poster", idNumber(2), 1, 1);
         },
         "poster mùa hè.png", 1, 69, ConfidenceState::noIdea},
        {"a lead of 8 over the unscored rest is capped",
         [&](World& world) {
             threeProjects(world);
             // 2 × 16 - 24 = 8 against 0 is a lead below 15, so the ambiguity rule applies
             // although the runner-up has no points. The score stays 8, being under the cap.
             world.evidence("poster", idNumber(3), 2, 1);
         },
         "poster.png", 3, 8, ConfidenceState::noIdea},
        {"a clear lead",
         [&](World& world) {
             threeProjects(world);
             world.evidence("poster", idNumber(3), 6, 0);
         },
         "poster gamma.png", 3, 95, ConfidenceState::ready},
        {"an archived leader is probable at best",
         [](World& world) {
             world.add(u"Done"_qs, {}, ProjectStatus::archived);
             world.add(u"Other"_qs);
             world.evidence("poster", idNumber(1), 6, 0);
         },
         "poster done.png", 1, 95, ConfidenceState::probably},
        {"the user's assignment",
         [&](World& world) {
             threeProjects(world);
             // Alpha has 95 from its evidence, only 5 behind the assigned project at 100. A
             // confirmed file is not capped, so the close rival changes nothing.
             world.evidence("poster", idNumber(1), 6, 0);
         },
         "poster.png", 3, 100, ConfidenceState::ready, true},
    };
    for (const Case& c : cases) {
        World world;
        c.build(world);
        const FileRecord target = file(QString::fromUtf8(c.filename));
        // Near enough in time and in the same folder, but it shares tokens only with the target
        // "poster mùa hè.png", so only in that case can it add points.
        const FileRecord neighbour = file(u"mùa hè 2.png"_qs, target.identity.modified.seconds + 5);
        ClassificationPass pass(world.projects, world.learning, world.thresholds, now);
        const std::size_t index = pass.add(target);
        const std::vector<std::size_t> neighbours{pass.add(neighbour)};
        const Assignment assignment{target.fingerprint(), idNumber(3), Category::assets};
        const Assignment* given = c.assigned ? &assignment : nullptr;

        const Classification full = pass.classify(index, neighbours, given);
        // The same pass and index are classified twice, so the two calls differ in nothing but the
        // last argument, which limits the candidates that are kept.
        const Classification kept = pass.classify(index, neighbours, given, ClassificationPass::keptForWaitingFile);
        ASSERT_EQ(full.candidates.size(), world.projects.size()) << c.what;
        ASSERT_EQ(kept.candidates.size(), std::min<std::size_t>(1, world.projects.size())) << c.what;
        EXPECT_EQ(kept.state, c.state) << c.what;
        // Without projects neither result has a candidate and there is no prediction to
        // dereference.
        if (!full.candidates.empty()) {
            EXPECT_EQ(kept.prediction()->projectID, idNumber(c.lead)) << c.what;
            EXPECT_EQ(kept.prediction()->score, c.score) << c.what;
            EXPECT_EQ(kept.prediction()->projectID, full.prediction()->projectID) << c.what;
            EXPECT_EQ(kept.prediction()->score, full.prediction()->score) << c.what;
            EXPECT_EQ(kept.prediction()->signals, full.prediction()->signals)
                << c.what << ": " << describe(kept.prediction()->signals) << "against "
                << describe(full.prediction()->signals);
        }
        EXPECT_EQ(kept.state, full.state) << c.what;
        EXPECT_EQ(kept.category, full.category) << c.what;
        EXPECT_EQ(kept.file, full.file) << c.what;
    }
}
