// CShellManager: the shell namespace services a dialog's shell controls would use. The
// application creates one for the dialog's lifetime; nothing of ours asks anything of it.
#pragma once

class CShellManager {
public:
    CShellManager() = default;
    CShellManager(const CShellManager&) = delete;
    CShellManager& operator=(const CShellManager&) = delete;
};
