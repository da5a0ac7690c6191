#include "HostApp.h"

int main(int argc, char** argv) {
    return zefo::host::runHost(argc, argv);
}
