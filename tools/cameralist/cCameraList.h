#pragma once
// The camera command list: camera makes and models (categories), each with the
// command or address templates of its cameras. The file "Vidra.xml" beside the
// viewer holds every value scrambled with the viewer's own key:
//     CONFIGURATION/CATEGORIES/<category>/CATEGORY_NAME, CATEGORY_INFO
//     CONFIGURATION/CATEGORIES/<category>/COMMANDS/<command>/CAMERA_CODE, INFO
// (category and command elements may have any name, each its own). A template
// holds "[IP ADDRESS]" where the viewer puts the camera's address.

#include <QString>

#include <functional>
#include <vector>

#include "core/uEncryptStr.h"

// The placeholder of the camera address in a template, and the address field's
// text while no address is typed.
inline constexpr const char *kIpPlaceholder = "[IP ADDRESS]";

// The viewer's scrambling: the station's scrambler with a key of the viewer's
// own; fixed, so that the shipped list reads on every installation.
TScrambleParams CameraListScrambleParams();
QString ScrambleCameraText(const QString &Plain);
QString UnscrambleCameraText(const QString &Scrambled);

struct TCameraCommand
{
    QString Code;
    QString Info;
};

struct TCameraCategory
{
    QString Name;
    QString Info;
    std::vector<TCameraCommand> Commands;
};

enum class TListLoad {
    Ok,
    Missing,      // no such file
    NotWellFormed, // not an XML document
    Failed,       // the values could not be read
};

// Reads the scrambled list. Progress (index, count) runs before each category.
TListLoad LoadCameraList(const QString &File, std::vector<TCameraCategory> &Categories,
                         const std::function<void(int, int)> &Progress = {}, QString *Error = nullptr);

// Writes a scrambled copy of a plain list of the same structure to Target (the
// viewer's maintenance function, and the build of the shipped list).
bool ScrambleCameraList(const QString &Source, const QString &Target, QString *Error = nullptr);

// The address put into the field: the address typed before (PreviousIp) where the
// field holds it, else the first "[IP ADDRESS]", becomes CurrentIp; an empty
// Text stays empty.
QString FillInAddress(const QString &Text, const QString &CurrentIp, const QString &PreviousIp);
