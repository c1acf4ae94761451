/*
 * Checks the values that describe a found file and the guesses made about it. A small builder
 * makes records with a fixed identity, which the tests turn into fingerprints, name parts and
 * stored JSON. The category tests cover the two sources of a category, the extension table and the
 * project's own category folders, and which of them wins. The last test reads the leading guess of
 * a classification.
 */
#include "core/models/file_record.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {
// The fixed 1 and 42 and the default size reappear in the fingerprints as "|1|42|512|", so the
// expected strings there differ only in their times.
FileRecord record(const char* path, double unixModified, std::uint64_t size = 512) {
    return FileRecord{FilePath::absolute(QString::fromUtf8(path)), FilePath::absolute("/x"),
                      FileIdentity{1, 42, size, Instant::fromUnixSeconds(unixModified)}, std::nullopt, std::nullopt};
}
} // namespace

TEST(FileRecord, FingerprintWritesTheExactTimeWithADecimalPoint) {
    // Near 1.7 billion, neighbouring doubles lie about 0.00000024 apart, so seven decimals already
    // identify the value and the literal's last two digits drop out. Whole seconds keep ".0".
    const std::pair<double, const char*> cases[] = {
        {90.25, "/x/a.png|1|42|512|90.25"},
        {90.0, "/x/a.png|1|42|512|90.0"},
        {-1.5, "/x/a.png|1|42|512|-1.5"},
        {1700000000.123456789, "/x/a.png|1|42|512|1700000000.1234567"},
    };
    for (const auto& [modified, expected] : cases) {
        EXPECT_EQ(record("/x/a.png", modified).fingerprint(), expected) << modified;
    }
    EXPECT_NE(record("/x/a.png", 90.25).fingerprint(), record("/x/a.png", 90.26).fingerprint());
    EXPECT_EQ(exactDecimal(1e22), "10000000000000000000000.0") << "never an exponent";
    EXPECT_EQ(exactDecimal(0.1), "0.1");
}

TEST(FileRecord, NamesAndExtensions) {
    // The last dot splits the name, but a leading dot does not. The extension is lower-cased,
    // while the filename and the stem keep their case.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        // path, filename, fileExtension, stem
        {"/x/a.b.PNG", "a.b.PNG", "png", "a.b"},       {"/x/README", "README", "", "README"},
        {"/x/.bashrc", ".bashrc", "", ".bashrc"},      {"/x/name.", "name.", "", "name"},
        {"/x/Đồ án.PSD", "Đồ án.PSD", "psd", "Đồ án"},
    };
    for (const auto& [path, filename, extension, stem] : cases) {
        const FileRecord file = record(path, 1);
        EXPECT_EQ(file.filename(), QString::fromUtf8(filename));
        EXPECT_EQ(file.fileExtension(), QString::fromUtf8(extension)) << path;
        EXPECT_EQ(splitName(file.filename()).stem, QString::fromUtf8(stem)) << path;
        EXPECT_EQ(file.id(), QString::fromUtf8(path));
    }
    // A name without an extension and one ending in a dot both read as "" through fileExtension();
    // splitName keeps them apart as no value and an empty one.
    EXPECT_FALSE(splitName(".bashrc").extension);
    EXPECT_EQ(splitName("name.").extension, QString(""));
}

TEST(FileRecord, EqualityCoversOptionalMembers) {
    FileRecord a = record("/x/a", 1);
    FileRecord b = a;
    EXPECT_EQ(a, b);
    b.contentType = "public.png";
    EXPECT_NE(a, b);
}

TEST(FileRecord, StoredFormOmitsAbsentMembersAndRequiresIdentity) {
    FileRecord file = record("/x/a b.png", 90.25);
    const json::Json j = json::toJson(file);
    EXPECT_FALSE(j.contains("created"));
    EXPECT_EQ(j["url"], "file:///x/a%20b.png");
    EXPECT_EQ(json::fromJson<FileRecord>(j), file);

    json::Json missing = j;
    missing.erase("identity");
    EXPECT_THROW(json::fromJson<FileRecord>(missing), json::DecodeError);
}

TEST(Category, InfersFromTheExtensionTable) {
    // The whole extension has to match: pngs and sketches miss the table although png and sketch
    // are in it. A miss gives reference, as the empty extension does.
    const std::pair<const char*, Category> cases[] = {
        {"psd", Category::working},
        {"PSD", Category::working},
        {"Psd", Category::working},
        {"indd", Category::working},
        {"png", Category::exportFolder},
        {"mov", Category::exportFolder},
        {"tiff", Category::exportFolder},
        {"tif", Category::reference},
        {"jpe", Category::reference},
        {"woff2", Category::assets},
        {"7z", Category::assets},
        {"pdf", Category::reference},
        {"", Category::reference},
        // Lower-cased as text, not only as ASCII: the Kelvin sign lower-cases to "k".
        {"S\u212AETCH", Category::working},
        {"pngs", Category::reference},
        {"sketches", Category::reference},
        {"sketchbook", Category::reference},
    };
    for (const auto& [extension, category] : cases) {
        EXPECT_EQ(CategoryRules::infer(QString::fromUtf8(extension)), category) << extension;
    }
    EXPECT_EQ(json::fromRawValue<Category>("Working"), Category::working);
    EXPECT_FALSE(json::fromRawValue<Category>("working"));
    EXPECT_EQ(json::rawValue(Category::exportFolder), "Export");
    EXPECT_EQ(json::rawValue(ConfidenceState::noIdea), "No Idea");
}

TEST(Category, OfTheCategoryFolderAFolderLiesIn) {
    const FilePath project = FilePath::absolute("/w/Lumen");
    // The first component below the project decides, matched with its case. Drafts/Working has
    // another first component, and LumenWorking shares the project's text without being inside it.
    const std::pair<const char*, std::optional<Category>> cases[] = {
        {"/w/Lumen/Working", Category::working},
        {"/w/Lumen/Working/Post15", Category::working},
        {"/w/Lumen/Export/Social/FB", Category::exportFolder},
        {"/w/Lumen/Reference", Category::reference},
        {"/w/Lumen", std::nullopt},
        {"/w/Lumen/working", std::nullopt},
        {"/w/Lumen/Drafts/Working", std::nullopt},
        {"/w/LumenWorking", std::nullopt},
        {"/w/Other/Working", std::nullopt},
    };
    for (const auto& [folder, category] : cases) {
        EXPECT_EQ(CategoryRules::ofFolder(FilePath::absolute(folder), project), category) << folder;
    }
    // The folder's category beats the extension's: png alone would infer exportFolder. In the
    // project folder itself no category folder applies, so the extension decides.
    EXPECT_EQ(CategoryRules::inFolder("png", FilePath::absolute("/w/Lumen/Working"), project), Category::working);
    EXPECT_EQ(CategoryRules::inFolder("png", project, project), Category::exportFolder);
    EXPECT_EQ(CategoryRules::inFolder("psd", FilePath::absolute("/w/Lumen/Export"), project), Category::exportFolder);
}

TEST(Classification, PredictionIsTheFirstCandidate) {
    Classification empty{record("/x/a", 1), {}, Category::reference, ConfidenceState::noIdea};
    EXPECT_FALSE(empty.prediction());
    EXPECT_EQ(empty.id(), "/x/a");
    const Uuid first = newUuid();
    Classification ranked{record("/x/a", 1),
                          {Candidate{first, 90, {}}, Candidate{newUuid(), 80, {}}},
                          Category::reference,
                          ConfidenceState::ready};
    EXPECT_EQ(ranked.prediction()->projectID, first);
}
