#pragma once
// The pictures of a weighing on disk: one folder per weighing under the station's
// picture folder, one JPEG per camera and weighing pass ("1.jpg", "11.jpg" ... for
// the entry pass, "2.jpg", "22.jpg" ... for the exit pass), the picture of an
// earlier part of a weighing stored in parts under "_part1", and the recognition
// pictures that another program leaves beside them. Nothing here waits for a
// camera: pictures are taken from the newest frame the camera already delivered.

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TModuleCommonDB;

// Writes the picture as a JPEG next to the file and renames it into place, so a
// reader never sees half a picture and an old picture stays when writing fails.
bool SaveJpegAtomic(const QImage &Picture, const QString &FileName, int Quality = -1);

// The name of camera k's picture (1..12) at weighing pass n (1 or 2): the digit n
// written k times and ".jpg".
QString CameraPictureName(int WeighingNumber, int Camera);
// The twelve camera names of a pass, then its four recognition picture names.
QStringList PicturePassNames(int WeighingNumber);
// The folder of one weighing's pictures, with a trailing separator.
QString WeighingPictureFolder(const QString &PictureFolder, int WeighingId);

// Moves the pictures when two weighings are merged: the target's exit pictures
// become its entry pictures, the source's entry pictures its exit pictures, the
// source's exit pictures win where the source has both. Source 0 splits them again
// (a merge of two single weighings undone): the target's exit pictures, copies of
// the merged-in weighing's, are deleted and its entry pictures go back to the exit
// names. The source folder is left as it is; a file that cannot be deleted, renamed
// or copied is skipped.
void MergeWeighingPictures(const QString &PictureFolder, int SourceId, int TargetId);

// Everything the picture routine needs of the station at the moment of a weighing.
struct TScalePhotoSettings
{
    bool CameraActive = false; // section Camera, key Active
    int SourceType = 0;        // 1 "Video Standard": the only source that takes pictures
    bool SavePhotos = false;
    QString PictureFolder;     // key VideoFolder
    std::array<bool, 12> CameraOn{};   // Video<n> Active
    std::array<bool, 12> ScaleCamera{}; // Scale<n> SavePhoto<k>
    std::array<int, 12> JpegQuality{};  // Video<n> JpegQuality (1..100, else the default)
};

// One picture request: the scale (0..4), the weighing or taring id, the pass
// (1 entry or single, 2 exit), the kind and whether the pictures of the previous
// part stay (as "_part1").
enum class TPhotoKind { Weighing = 0, Taring = 1 };
struct TScalePhotoRequest
{
    int ScaleIndex = 0;
    int Id = 0;
    int WeighingNumber = 1;
    TPhotoKind Kind = TPhotoKind::Weighing;
    bool KeepPrevious = false;
};

// What happened, camera by camera (for the log and the tests).
struct TScalePhotoResult
{
    QString Folder;
    QStringList Written;  // full paths
    QStringList Skipped;  // "camera 3: no picture" ...
};

// Takes the pictures of one weighing or taring from the cameras' newest frames
// (a null frame skips that camera), writes them and records them through the
// database routines (null: not recorded). The camera window must be open:
// without a frame source (CameraWindowOpen false) nothing happens.
TScalePhotoResult SaveScalePhotos(const TScalePhotoRequest &Request, const TScalePhotoSettings &Settings,
                                  bool CameraWindowOpen, const std::function<QImage(int Camera)> &LatestFrame,
                                  TModuleCommonDB *Db);

// The width and height of the main picture of a JPEG file: the file must begin
// with FF D8; a file carrying a thumbnail has two frame markers before the first
// scan and the later (the main picture's) is taken.
bool ReadJpegSize(const QString &FileName, int &Width, int &Height);
