#include "core/operations/plan_destinations.h"
#include "support/engine_fixture.h"

#include <QDateTime>

using namespace kivo;
using kivo::testing::EngineFixture;

namespace {

struct Card {
    const char* filename;
    Category category;
    const char* destination; // inside the project's folder
};

struct Batch {
    const char* project;
    std::vector<Card> cards;
};

// Downloads as they reach the sorting tray: an original with the copies a browser, a file manager and
// a chat program made of it, a name that opens with its project, a numbered contract.
const Batch batches[] = {
    {"Acme Rebrand",
     {
         {"acme_store_front.jpg", Category::exportFolder, "Export/AcmeStore/AcmeRebrand-AcmeStore-Front.jpg"},
         {"acme_store_front (1).jpg", Category::exportFolder, "Export/AcmeStore/AcmeRebrand-AcmeStore-Front_1.jpg"},
         {"acme_store_front_1.jpg", Category::exportFolder, "Export/AcmeStore/AcmeRebrand-AcmeStore-Front1.jpg"},
         {"acme_store_front copy.jpg", Category::exportFolder, "Export/AcmeStore/AcmeRebrand-AcmeStore-FrontCopy.jpg"},
         {"acme_store_front - Copy (2).jpg", Category::exportFolder,
          "Export/AcmeStore/AcmeRebrand-AcmeStore-FrontCopy_2.jpg"},
         {"AcmeRebrand_logo_final.png", Category::exportFolder, "Export/AcmeRebrand-LogoFinal.png"},
         {"Acme Rebrand proposal 2.docx", Category::reference, "Reference/AcmeRebrand-Proposal2.docx"},
     }},
    {"Tết 2027",
     {
         {"Tet2027_banner_1200x628.jpg", Category::exportFolder, "Export/Tet2027-Banner1200x628.jpg"},
         {"Tet2027_banner_1200x628 (1).jpg", Category::exportFolder, "Export/Tet2027-Banner1200x628_1.jpg"},
         {"Tet2027_banner_1200x628 copy.jpg", Category::exportFolder, "Export/Tet2027-Banner1200x628Copy.jpg"},
         {"Tet2027 post 3.png", Category::exportFolder, "Export/Post3/Tet2027-Post3.png"},
         {"Tet2027 post 3 (1).png", Category::exportFolder, "Export/Post3/Tet2027-Post3_1.png"},
         {"Tet2027 post 3 copy.png", Category::exportFolder, "Export/Post3/Tet2027-Post3-Copy.png"},
     }},
    {"Hoa Sen Cafe",
     {
         {"hop_dong_hoa_sen_1.docx", Category::reference, "Reference/HopDongHoaSen/HoaSenCafe-HopDongHoaSen-1.docx"},
         {"hop_dong_hoa_sen_1_5.docx", Category::reference,
          "Reference/HopDongHoaSen/HoaSenCafe-HopDongHoaSen-1_5.docx"},
         {"hop_dong_hoa_sen_1_5 (1).docx", Category::reference,
          "Reference/HopDongHoaSen/HoaSenCafe-HopDongHoaSen-1_5_1.docx"},
     }},
};

class EngineCopyNamesTest : public EngineFixture {
protected:
    void SetUp() override {
        for (const Batch& batch : batches) {
            kivo::testing::makeFolder(home / batch.project);
        }
        startWithFolders();
        Settings settings = engine->state().settings;
        settings.dryRun = false;
        engine->service<Folders>().updateSettings(settings);
    }

    QString fingerprint(const QString& name) {
        for (const Classification& item : engine->snapshot().files) {
            if (item.file.filename() == name) return item.file.fingerprint();
        }
        ADD_FAILURE() << "not scanned: " << name.toStdString();
        return {};
    }
};

} // namespace

// Each card is dropped on its project as the sorting tray does it: a sub-job folder read from the
// name and a suggested name, the tray's earlier destinations reserved, the tray's destinations kept
// apart. Copies of one download land in one folder under names of their own that keep their words,
// and no name says its project or its folder twice.
TEST_F(EngineCopyNamesTest, CopiesOfOneDownloadLandTogetherUnderNamesOfTheirOwn) {
    for (const Batch& batch : batches) {
        for (const Card& card : batch.cards) {
            kivo::testing::writeFile(inbox / card.filename, QByteArray(card.filename));
            kivo::testing::setModificationTime(inbox / card.filename,
                                               double(QDateTime::currentSecsSinceEpoch() - 3600));
        }
    }
    engine->service<Folders>().scan();

    for (const Batch& batch : batches) {
        const Project project = stored(batch.project);
        std::vector<PlannedOperation> tray;
        for (const Card& card : batch.cards) {
            std::vector<FilePath> reserved;
            for (const PlannedOperation& operation : tray) reserved.push_back(operation.destination);
            const OperationPlan plan = engine->service<Plans>().quickMovePlan(
                fingerprint(card.filename), project.id, card.category, true, reserved, std::nullopt, true);
            ASSERT_EQ(plan.operations.size(), 1u) << card.filename;
            tray.push_back(plan.operations.front());
        }
        tray = PlanDestinations::distinct(std::move(tray));
        for (std::size_t i = 0; i < tray.size(); ++i) {
            EXPECT_EQ(tray[i].destination, project.destinationFolder / batch.cards[i].destination)
                << batch.cards[i].filename << " went to " << tray[i].destination.path().toStdString();
        }
        // One batch, as the tray runs its cards: it can run as it stands.
        const Uuid batchID = newUuid();
        for (PlannedOperation& operation : tray) operation.batchID = batchID;
        for (const ValidationResult& check : engine->service<Plans>().preview(OperationPlan::make(batchID, tray))) {
            EXPECT_FALSE(check.issue) << check.operation.source.name().toStdString() << ": "
                                      << check.issue.value_or(QString()).toStdString();
        }
    }
}
