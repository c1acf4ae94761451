/*
 * Runs LocalTextRecognition over hand-written lines and file names, so no picture is ever read.
 * The input side is covered by the extension checks and by the trimming of raw lines. After that
 * the lines go two ways: suggestSubjob turns them into a sub-job label for a known project, and
 * matchingProject looks for a project named in them. Both depend on the project's name and
 * aliases, which is why the helper project() varies name, aliases and status while the folder
 * stays the same.
 */
#include "core/studio/local_text_recognition.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

const FilePath acmeFolder = FilePath::absolute("/w/Acme");

// Only the name varies; folder, identity and the empty optional members are the same for each
// record, so a differing answer can come only from the name.
FileRecord fileNamed(const QString& name) {
    const FilePath path = acmeFolder / name;
    return FileRecord{path, acmeFolder, FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
}

Project project(const QString& name, QStringList aliases = {}, ProjectStatus status = ProjectStatus::active) {
    return Project::make(name, acmeFolder, std::move(aliases), status);
}

} // namespace

// Only the last extension counts, so "poster.psd.zip" is a zip and is refused. A leading dot
// starts a hidden name rather than an extension, so ".png" has none. A design file is also a
// supported one: "logo.AI" must answer true to both questions.
TEST(LocalTextRecognition, SupportsPicturesAndDesignFilesByTheirExtensionInAnyCase) {
    const struct {
        const char* name;
        bool supported;
        bool design;
    } cases[] = {
        {"shot.PNG", true, false},   {"photo.JPEG", true, false}, {"photo.jpg", true, false},
        {"IMG_1.heic", true, false}, {"still.webp", true, false}, {"scan.tif", true, false},
        {"scan.tiff", true, false},  {"old.bmp", true, false},    {"logo.AI", true, true},
        {"poster.PSD", true, true},  {"anim.gif", false, false},  {"brief.pdf", false, false},
        {"README", false, false},    {".png", false, false},      {"poster.psd.zip", false, false},
    };
    for (const auto& [name, supported, design] : cases) {
        const FileRecord file = fileNamed(QString::fromUtf8(name));
        EXPECT_EQ(LocalTextRecognition::isSupported(file), supported) << name;
        EXPECT_EQ(LocalTextRecognition::isDesignFile(file), design) << name;
    }
    // The rows marked as supported use ten different extensions, so together with this count they
    // pin the whole list. Supporting another extension means a new row and a new count.
    EXPECT_EQ(LocalTextRecognition::supportedExtensions().size(), 10);
}

TEST(LocalTextRecognition, CleanedLinesAreTrimmedWithoutEmptyOnes) {
    // A no-break space counts as blank, so the line holding just that is dropped. Blanks inside a
    // line stay: "a  b" keeps both spaces.
    const QStringList lines{"  POSTER 12\n\n", "\n", "", "\t Khuyến mãi mùa hè ", "\u00a0", "a  b"};
    EXPECT_EQ(LocalTextRecognition::cleanedLines(lines), QStringList({"POSTER 12", "Khuyến mãi mùa hè", "a  b"}));
}

// The passes run in order over all lines, so a later line can beat an earlier one when it succeeds
// in an earlier pass. The fallback takes 3 to 35 characters, while a keyword line may have up to
// 40 and a keyword or number line may be as short as 2. Numbers from 1900 to 2100 are taken for
// years and do not count in the number pass, so "Ep 1900" loses to "Summer". A digit run must also
// be all ASCII and fit a signed 64-bit integer.
TEST(LocalTextRecognition, SuggestSubjobTriesKeywordThenNumberThenAnyLine) {
    // The blank between the words becomes a hyphen and the one before the digits disappears: 6 + 1
    // + 30 + 3 makes 40. One more letter gives 41, which is also beyond the fallback's 35, so that
    // line yields nothing in any pass.
    const QString forty = "Poster " + QString(30, u'a') + " 123";    // cleaned: "Poster-aaa…a123", 40 characters
    const QString fortyOne = "Poster " + QString(31, u'a') + " 123"; // 41
    const struct {
        const char* why;
        QStringList lines;
        std::optional<QString> subjob;
    } cases[] = {
        {"no lines", {}, std::nullopt},
        {"the first keyword line wins", {"Poster 12", "Banner"}, "Poster12"},
        {"a keyword line before an earlier plain one", {"Summer sale", "Cover art"}, "Cover-art"},
        {"keywords are plain substrings", {"Summer sale", "homepage"}, "homepage"},
        {"accents stay: bài is not bai", {"Bài học", "Banner x"}, "Banner-x"},
        {"without accents it is", {"Bai hoc", "Banner x"}, "Bai-hoc"},
        {"a year is no number, only a fallback", {"2024"}, "2024"},
        {"a number beats an earlier plain line", {"Summer sale", "Ep 7"}, "Ep7"},
        {"a number beats an earlier year", {"2024", "Ep 7"}, "Ep7"},
        {"1899 is a number", {"Summer", "Ep 1899"}, "Ep1899"},
        {"1900 is a year", {"Summer", "Ep 1900"}, "Summer"},
        {"2100 is a year", {"Summer", "Ep 2100"}, "Summer"},
        {"2101 is a number", {"Summer", "Ep 2101"}, "Ep2101"},
        {"a run too long to read", {"Summer", "Ep 99999999999999999999"}, "Summer"},
        {"the longest run that reads", {"Summer", "Ep 9223372036854775807"}, "Ep9223372036854775807"},
        {"digits of another script", {"Summer", "Ep \u0667"}, "Summer"},
        {"a run not all ASCII is not read in pieces", {"Summer", "Ep 7\u0667"}, "Summer"},
        {"40 characters pass the keyword pass", {forty}, forty.left(6) + "-" + QString(30, u'a') + "123"},
        {"41 characters pass none", {fortyOne}, std::nullopt},
        {"2 characters pass the number pass", {"Hi", "A 7"}, "A7"},
        {"but not the fallback", {"Hi"}, std::nullopt},
        {"placeholders never pass", {"General", "File", " - "}, std::nullopt},
        {"placeholders are exact", {"general"}, "general"},
        {"the project's own name goes", {"Acme", "Acme (2)"}, std::nullopt},
        {"36 characters are too long for the fallback", {QString(36, u'x')}, std::nullopt},
        {"35 are not", {QString(35, u'x')}, QString(35, u'x')},
        {"characters, not code units", {"Đ\u0300\u0301\u0302"}, std::nullopt},
    };
    // With this project "Acme" and "Acme (2)" clean down to nothing, because the name and a
    // trailing copy counter are both removed.
    const Project acme = project("Acme", {"ACM"});
    for (const auto& [why, lines, subjob] : cases) {
        EXPECT_EQ(LocalTextRecognition::suggestSubjob(lines, acme), subjob) << why;
    }
}

TEST(LocalTextRecognition, SuggestSubjobKeepsTwoCharactersFromAKeywordLine) {
    // The keyword is in the line as read; the cleaning then takes the project's name away.
    EXPECT_EQ(LocalTextRecognition::suggestSubjob({"Post 12"}, project("Post")), "12");
    // Nothing is left once the name is taken away, and the keyword alone does not save the line.
    EXPECT_EQ(LocalTextRecognition::suggestSubjob({"Post"}, project("Post")), std::nullopt);
}

// The order of the project list decides, not the order in the text: "Beta x Sun Studio" gives Sun
// Studio because it stands before Beta in the list. The lines are searched as one text, which lets
// "SUN" and "studio 2024" form a name together. Letter case and accents are ignored on both sides.
TEST(LocalTextRecognition, MatchingProjectTakesTheFirstNamedInTheText) {
    const Project archived = project("Acme", {}, ProjectStatus::archived);
    const Project sun = project("Sun Studio", {"SST"}, ProjectStatus::dormant);
    // The empty alias must count for nothing; if it matched, Beta would be found in "Betamax".
    // "Final Logo" is there to show that an alias made up of generic words is passed over too.
    const Project beta = project("Beta", {"Final Logo", "", "Bờ Biển"});
    const std::vector projects{archived, sun, beta};
    const struct {
        const char* why;
        QStringList lines;
        std::optional<Uuid> project;
    } cases[] = {
        {"no lines", {}, std::nullopt},
        {"an archived project is never matched", {"ACME summer"}, std::nullopt},
        {"the next one named is", {"ACME", "beta launch"}, beta.id},
        {"the earlier project wins", {"Beta x Sun Studio"}, sun.id},
        {"a name split across two lines", {"SUN", "studio 2024"}, sun.id},
        {"an alias", {"poster sst"}, sun.id},
        {"an alias folded", {"Khuyến mãi bo bien"}, beta.id},
        {"an alias of generic words never matches", {"Final Logo"}, std::nullopt},
        {"only whole words", {"Betamax"}, std::nullopt},
    };
    for (const auto& [why, lines, expected] : cases) {
        const auto found = LocalTextRecognition::matchingProject(lines, projects);
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, expected) << why;
    }
    EXPECT_EQ(LocalTextRecognition::matchingProject({"Beta"}, {}), std::nullopt);
}
