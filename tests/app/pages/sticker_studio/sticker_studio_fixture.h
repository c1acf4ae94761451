#pragma once

// The sticker studio over a view model on a scripted engine that holds one project, with the
// studio's drawing and folder styling counted instead of done.

#include "../../view_model/view_model_harness.h"
#include "app/pages/sticker_studio/sticker_studio.h"
#include "support/fake_folder_metadata.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace kivo::testing {

inline FolderStickerItem emojiSticker(const char* emoji, double x = 0) {
    FolderStickerItem sticker;
    sticker.emoji = QString::fromUtf8(emoji);
    sticker.x = x;
    return sticker;
}

inline QSize pngSize(const QByteArray& png) {
    QBuffer buffer;
    buffer.setData(png);
    return QImageReader(&buffer, "png").size();
}

class StickerStudioTest : public ViewModelTest {
protected:
    void SetUp() override {
        folderMetadata = metadata;
        viewModel = started();
        project.customSkinData = QByteArray("old cover");
        project.folderArtwork = QByteArray("old artwork");
        project.folderArtworkFull = false;
        hold(project);
    }

    // The view model holds `held` (and the grants) as the engine's last answer.
    void hold(const Project& held) {
        Snapshot snapshot;
        snapshot.state.projects = {held};
        snapshot.state.grants = grants;
        viewModel->apply(snapshot);
    }

    // The studio with its renderer and styler counted, the styler answering `iconSet`.
    std::unique_ptr<StickerStudio> studio(bool iconSet = true) {
        auto made = std::make_unique<StickerStudio>(viewModel.get());
        made->renderer = [this](const QColor& color, const std::vector<FolderStickerItem>& stickers,
                                const std::optional<QString>&, const std::optional<QByteArray>&) {
            ++renders;
            renderedColor = color;
            renderedStickers = stickers;
            return rendered;
        };
        made->styler = [this, iconSet](FolderMetadata& given, const Project& styled, bool syncTag,
                                       const std::vector<FolderGrant>& grantsGiven) {
            ++stylings;
            EXPECT_EQ(&given, metadata.get());
            styledProject = styled;
            styledSyncTag = syncTag;
            styledGrants = grantsGiven;
            if (duringStyling) duringStyling();
            return FolderStyling::Outcome{iconSet, labelWritten};
        };
        made->start(project);
        return made;
    }

    // Until the picture the studio reads after a pick has come back from the picture pool.
    static void settled(StickerStudio& studio) {
        EXPECT_TRUE(waitFor([&] { return !studio.pictureLoad()->loading(); }));
    }

    // The projects the engine was asked to save, in order.
    std::vector<Project> saves() const {
        std::vector<Project> saved;
        for (size_t i = 0; i < script->calls.size(); ++i) {
            if (script->calls[i].method() == "saveProject") saved.push_back(script->arguments<Project>(i));
        }
        return saved;
    }

    std::shared_ptr<FakeFolderMetadata> metadata = std::make_shared<FakeFolderMetadata>();
    std::vector<FolderGrant> grants{
        FolderGrant{newUuid(), QByteArray("bookmark"), "/work", FolderGrant::Role::projectHome}};
    Project project = Project::make(QStringLiteral("Atlas Print"), FilePath::absolute("/work/Atlas Print"), {"ap"});
    std::unique_ptr<KivoViewModel> viewModel;

    QImage rendered = [] {
        QImage image(512, 512, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        return image;
    }();
    int renders = 0;
    QColor renderedColor;
    std::vector<FolderStickerItem> renderedStickers;
    int stylings = 0;
    std::optional<Project> styledProject;
    bool styledSyncTag = false;
    std::vector<FolderGrant> styledGrants;
    std::function<void()> duringStyling;
    // Whether the styler reports the colour label written along with the icon.
    bool labelWritten = true;
};

// A small picture of one colour in the file format `format`, as a file of the user's holds it.
inline QByteArray pictureBytes(const char* format, QSize size = QSize(60, 40)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

} // namespace kivo::testing
