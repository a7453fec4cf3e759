// The program's resources by number, as the platform layer looks them up.
#include "res/resource.h"
#include "res/resource_data.h"

const DialogTemplate* FindDialogResource(int id) {
    return id == IDD_MAIN_DIALOG ? &mainDialog : nullptr;
}

const IconGroup* FindIconResource(int id) {
    return id == IDR_APP_ICON ? &appIcon : nullptr;
}

const ApplicationManifest* FindManifestResource() {
    return &applicationManifest;
}
