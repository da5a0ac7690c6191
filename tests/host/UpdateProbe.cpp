// Stands in for the program inside test release archives: started, it appends the version of
// the install it was started from (its ../VERSION) to the file named by ZEFO_PROBE_LOG.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int, char**) {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    std::string path(self, size_t(length));
    path = path.substr(0, path.rfind('/')); // …/bin
    path = path.substr(0, path.rfind('/')); // the version's folder
    std::ifstream versionFile(path + "/VERSION");
    std::string version;
    std::getline(versionFile, version);
    const char* log = std::getenv("ZEFO_PROBE_LOG");
    if (!log)
        return 2;
    std::ofstream(log, std::ios::app) << version << '\n';
    return 0;
}
