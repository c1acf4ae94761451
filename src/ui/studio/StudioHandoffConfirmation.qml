import QtQuick
import Kivo

// The confirmation of a handoff archive, shown while the page's approveHandoff is set. Its counts are
// taken as it is drawn. Either button closes it; the first one goes on to the export folder.
KivoAlert {
    id: root

    required property StudioHandoff handoff

    objectName: "StudioHandoffConfirmation"
    title: "Tạo ZIP bàn giao?"
    message: handoff.handoffMessage
    buttonText: "Chọn thư mục xuất…"
    cancelText: "Hủy"
    visible: handoff.approveHandoff
    onAccepted: handoff.confirmHandoff()
    onCancelled: handoff.cancelHandoff()
}
