// The root of the message-map chain and the search along it.
#include "framework/message_map.h"

namespace {

// A message of 0 ends a table, so this one is empty and a search that gets here finds nothing.
const AFX_MSGMAP_ENTRY rootEntries[] = {{0, 0, nullptr}};
const AFX_MSGMAP rootMap = {nullptr, rootEntries};

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    return &rootMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT id) const {
    // GetMessageMap is virtual, so the walk starts at the object's own class: for a CDialogEx,
    // then CDialog, CWnd and so on. A derived entry thus hides a base one.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->baseMap != nullptr ? map->baseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->message != 0; ++entry) {
            if (entry->message == message && (message != WM_COMMAND || entry->id == id)) {
                return entry;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id) {
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, id);
    if (entry == nullptr) {
        return FALSE;
    }
    // The handler's result is dropped: TRUE means only that an entry was found.
    entry->handler(this, id, 0);
    return TRUE;
}
