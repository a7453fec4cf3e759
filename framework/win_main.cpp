// The program's main: the framework's entry runs the application object.
#include "framework/win_app.h"

int main(int argc, char* argv[]) {
    return AfxWinMain(argc, argv);
}
