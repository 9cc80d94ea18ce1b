// Build step: scrambles the plain camera command list into the file the viewer
// ships with.
//     VidraListScrambler <plain list> <scrambled list>
#include <QCoreApplication>

#include <cstdio>

#include "tools/cameralist/cCameraList.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: VidraListScrambler <plain list> <scrambled list>\n");
        return 2;
    }
    QString error;
    if (!ScrambleCameraList(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), &error)) {
        std::fprintf(stderr, "VidraListScrambler: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
