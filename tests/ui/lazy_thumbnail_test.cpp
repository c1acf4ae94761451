/*
 * Builds the thumbnail view from QML for a file of a chosen size and checks it twice, before and
 * after its loader is told to load. Calling the loader by hand keeps the idle state observable
 * first. Each case runs through the refusal, so the differences come only from file size and the
 * compact flag.
 */
#include "core/metadata/metadata.h"
#include "support/temp_dir.h"
#include "ui/support/thumbnail_loader.h"
#include "ui/support/ui_setup.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

namespace kivo {
namespace {

using testing::TempDir;

// The placeholder of the view in each state the loader can leave it in.
class LazyThumbnailTest : public ::testing::Test {
protected:
    LazyThumbnailTest() { installKivoUi(engine); }

    // Null when the QML fails to create, with the component's errors recorded, so a test has to
    // check the result before reaching for children. The caller owns the item and must drop it
    // before the fixture's engine goes.
    std::unique_ptr<QQuickItem> view(const FileRecord& file, bool compact) {
        QQmlComponent component(&engine, QUrl("qrc:/Kivo/kit/LazyThumbnail.qml"));
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({{"file", QVariant::fromValue(file)}, {"compact", compact}}));
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(object.release()));
    }

    static ThumbnailLoader& loaderOf(QQuickItem& item) {
        return *qobject_cast<ThumbnailLoader*>(item.property("loader").value<QObject*>());
    }

    static QQuickItem* child(QQuickItem& item, const char* name) { return item.findChild<QQuickItem*>(name); }

    // The file has to exist before `truncate` can size it, and the record is taken last, once the
    // size is final. Growing it this way writes no 50 MB of data.
    FileRecord fileOfSize(const QString& name, std::uint64_t size) {
        testing::writeFile(folder / name);
        EXPECT_EQ(::truncate((folder / name).nativeBytes().c_str(), off_t(size)), 0);
        return Metadata::record(folder / name, folder.path());
    }

    TempDir folder;
    QQmlEngine engine;
};

TEST_F(LazyThumbnailTest, CaptionsOfTheRefusedStates) {
    // 52'428'801 is 50 * 1024 * 1024 + 1, one byte over 50 MiB. Compact views show no caption at
    // either size.
    const struct {
        std::uint64_t size;
        bool compact;
        const char* caption; // none: no caption at all
    } cases[] = {
        {1000, false, "Không có bản xem trước"},
        {52'428'801, false, "Tệp lớn · Chỉ hiện thông tin"},
        {52'428'801, true, nullptr},
        {1000, true, nullptr},
    };
    for (const auto& [size, compact, caption] : cases) {
        SCOPED_TRACE(::testing::PrintToString(size) + (compact ? " compact" : ""));
        const auto item = view(fileOfSize("file.bin", size), compact);
        ASSERT_TRUE(item);
        EXPECT_TRUE(child(*item, "progress")->property("running").toBool()) << "idle shows the progress";
        EXPECT_FALSE(child(*item, "caption")->isVisible());
        // An attached property resolves only through the imports of the item's own QML context,
        // hence the third argument.
        EXPECT_EQ(QQmlProperty(item.get(), "Accessible.name", qmlContext(item.get())).read().toString(),
                  QStringLiteral("Xem trước tệp file.bin"));

        loaderOf(*item).load(); // no grant holds a temporary folder: refused
        EXPECT_FALSE(child(*item, "progress")->property("running").toBool());
        EXPECT_EQ(child(*item, "caption")->isVisible(), caption != nullptr);
        if (caption) {
            EXPECT_EQ(child(*item, "caption")->property("text").toString(), QString::fromUtf8(caption));
        }
        EXPECT_FALSE(child(*item, "thumbnail")->isVisible());
    }
}

} // namespace
} // namespace kivo
