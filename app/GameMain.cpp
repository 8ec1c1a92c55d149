// zorv: the desktop game. Everything it runs lives in game/desktop.
#include "game/desktop/DesktopApp.h"

int main(int argc, char** argv) {
    return DesktopApp::Main(argc, argv);
}
