// Identifiers of the program's resources and of the dialog's controls and timer.
#pragma once

#define IDD_MAIN_DIALOG 102
#define IDR_APP_ICON 128
#define IDC_RENDER_HOST 1000
#define ID_FRAME_TIMER 101
