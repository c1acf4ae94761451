#pragma once

#include "core/ai/ai_draft.h"
#include "core/ai/ai_state.h"
#include "core/base/uuid.h"

#include <QByteArray>
#include <QString>

namespace kivo {

// A request already counted and recorded as started, ready for the one client call that follows. It
// lives in memory only: the key it carries is never stored, shown or logged.
struct AIRequest {
    // The started record that the answer completes.
    Uuid recordID;
    // The confirmed draft: its file, offered projects and known project judge the answer.
    AIDraft draft;
    QByteArray body;
    QString key;
    // The online-AI document as saved with this request counted: what the interface shows while the
    // request is out.
    AIState counted;
};

} // namespace kivo
