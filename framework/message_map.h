// Message maps: every framework class that handles messages lists them in a static table
// chained to its base class's table. CWnd::WindowProc walks the chain from the most derived
// class and calls the first entry that matches; commands are found by their identifier.
#pragma once

#include "platform/windows_api/windows_api.h"

class CCmdTarget;

// Calls one handler of `target` (the class that declared the entry) with the message's
// parameters and returns the message's result.
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT message;  // 0 ends the table
    UINT id;       // the command identifier for WM_COMMAND, else 0
    AFX_PMSG handler;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*baseMap)();  // null for the root of the chain
    const AFX_MSGMAP_ENTRY* entries;
};

// The root of every class with a message map.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler of command `id` from this object's map; FALSE if there is none.
    virtual BOOL OnCmdMsg(UINT id);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for the message (and, for WM_COMMAND, the id) along the chain.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT id) const;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// The handlers are lambdas defined inside a member of the class, so they may call its
// protected members.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                      \
    { 0, 0, nullptr }                                                          \
    }                                                                          \
    ;                                                                          \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

#define ON_COMMAND(id, memberFxn)                                                           \
    {WM_COMMAND, static_cast<UINT>(id), [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT { \
         (static_cast<ThisClass*>(target)->*(memberFxn))();                                 \
         return 0;                                                                          \
     }},

#define ON_WM_PAINT()                                                 \
    {WM_PAINT, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(target)->OnPaint();                  \
         return 0;                                                    \
     }},

#define ON_WM_TIMER()                                                             \
    {WM_TIMER, 0, [](CCmdTarget* target, WPARAM wParam, LPARAM) -> LRESULT {      \
         static_cast<ThisClass*>(target)->OnTimer(static_cast<UINT_PTR>(wParam)); \
         return 0;                                                                \
     }},

#define ON_WM_QUERYDRAGICON()                                                                  \
    {WM_QUERYDRAGICON, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                  \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(target)->OnQueryDragIcon()); \
     }},

#define ON_WM_CLOSE()                                                 \
    {WM_CLOSE, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(target)->OnClose();                  \
         return 0;                                                    \
     }},
