/*
 * Names, writes, moves and measures the JPEG pictures of weighings. SaveScalePhotos checks the
 * request, takes a frame for each selected camera, writes it through SaveJpegAtomic and records
 * its path when a database is given. It shares the naming functions with MergeWeighingPictures,
 * which renames and copies between the names of pass 1 and pass 2. Nothing is kept in memory
 * between calls: the state is the files themselves, so the order of deletes, renames and copies
 * matters.
 */
#include "devices/CameraPhotos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QSaveFile>

#include "core/ModuleCommonDB.h"
#include "core/vykUtils.h"

Q_LOGGING_CATEGORY(lcPhotos, "vyk.devices.photos")

namespace {

// PicturePassNames appends these in this order for both passes, so equal positions in the two
// lists mean the same kind of picture.
const char *const kRecognition[] = {"res_plate_", "res_image_", "res_plate_tr_", "res_image_tr_"};

QString WithSeparator(const QString &Folder)
{
    if (Folder.isEmpty() || Folder.endsWith(QLatin1Char('/')) || Folder.endsWith(QLatin1Char('\\')))
        return Folder;
    return Folder + QLatin1Char('/');
}

// Deletes the target first; a failed delete or copy is skipped.
void ReplaceByCopy(const QString &Source, const QString &Target)
{
    // QFile::copy refuses to overwrite, hence the delete; if that fails, the old target stays.
    if (QFile::exists(Target) && !QFile::remove(Target))
        return;
    QFile::copy(Source, Target);
}

} // namespace

bool SaveJpegAtomic(const QImage &Picture, const QString &FileName, int Quality)
{
    if (Picture.isNull())
        return false;
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QImageWriter w(&f, "JPEG");
    // Any value outside 1 to 100 gives 85, including the 0 of an unfilled settings entry and the
    // default argument of -1.
    w.setQuality(Quality >= 1 && Quality <= 100 ? Quality : 85);
    if (!w.write(Picture)) {
        f.cancelWriting();
        return false;
    }
    // Only the commit puts the new file in place; its result also reports write errors that came
    // up before.
    return f.commit();
}

QString CameraPictureName(int WeighingNumber, int Camera)
{
    // The camera number is the repeat count and the pass is the digit: pass 2, camera 3 gives
    // "222.jpg". The pass must be a single digit.
    return QString(Camera, QChar(u'0' + WeighingNumber)) + QStringLiteral(".jpg");
}

QStringList PicturePassNames(int WeighingNumber)
{
    QStringList names;
    for (int k = 1; k <= 12; ++k)
        names << CameraPictureName(WeighingNumber, k);
    for (const char *r : kRecognition)
        names << QString::fromLatin1(r) + QString::number(WeighingNumber) + QStringLiteral(".jpg");
    return names;
}

QString WeighingPictureFolder(const QString &PictureFolder, int WeighingId)
{
    return WithSeparator(WithSeparator(PictureFolder) + QString::number(WeighingId));
}

void MergeWeighingPictures(const QString &PictureFolder, int SourceId, int TargetId)
{
    const QString source = WeighingPictureFolder(PictureFolder, SourceId);
    const QString target = WeighingPictureFolder(PictureFolder, TargetId);
    // Both lists hold 16 names, and entry i is the same camera or recognition picture in each; the
    // loops below depend on that pairing. For camera 2 the pair is "11.jpg" and "22.jpg".
    const QStringList first = PicturePassNames(1);
    const QStringList second = PicturePassNames(2);
    // mkdir makes one level only, so the picture folder itself must already exist.
    if (!QDir(target).exists() && !QDir().mkdir(target))
        return;
    // The three passes must keep this order. The target's "22.jpg" first moves to "11.jpg", which
    // frees the name; then the source's "11.jpg" is copied to it, and last the source's own
    // "22.jpg" replaces that copy if there is one.
    if (SourceId != 0) {
        // The target's exit pictures become its entry pictures.
        for (int i = 0; i < second.size(); ++i) {
            if (!QFile::exists(target + second[i]))
                continue;
            // QFile::rename does not overwrite, so an old entry picture has to go first; if it
            // cannot, this pair stays unmoved.
            if (QFile::exists(target + first[i]) && !QFile::remove(target + first[i]))
                continue;
            QFile::rename(target + second[i], target + first[i]);
        }
        // The source's entry pictures become the target's exit pictures ...
        for (int i = 0; i < first.size(); ++i)
            if (QFile::exists(source + first[i]))
                ReplaceByCopy(source + first[i], target + second[i]);
        // ... unless the source has exit pictures of its own: those win.
        for (int i = 0; i < second.size(); ++i)
            if (QFile::exists(source + second[i]))
                ReplaceByCopy(source + second[i], target + second[i]);
        return;
    }
    // A merge of two single weighings undone: the exit pictures are the merged-in
    // weighing's copies (its own stay in its folder) and go; the weighing's own
    // pictures, moved to the entry names by the merge, come back to the exit names.
    for (int i = 0; i < first.size(); ++i) {
        // The exit name must be free before the entry picture can take it; if the delete fails,
        // the entry picture keeps its name.
        if (QFile::exists(target + second[i]) && !QFile::remove(target + second[i]))
            continue;
        if (QFile::exists(target + first[i]))
            QFile::rename(target + first[i], target + second[i]);
    }
}

TScalePhotoResult SaveScalePhotos(const TScalePhotoRequest &Request, const TScalePhotoSettings &Settings,
                                  bool CameraWindowOpen, const std::function<QImage(int Camera)> &LatestFrame,
                                  TModuleCommonDB *Db)
{
    TScalePhotoResult result;
    // A request turned down here or by the next test returns an empty result: no folder name, no
    // skipped entries and nothing logged.
    if (Request.ScaleIndex < 0 || Request.ScaleIndex > 4 || !Settings.SavePhotos || Request.Id <= 0)
        return result;
    if (!CameraWindowOpen || !Settings.CameraActive || Settings.SourceType != 1)
        return result;
    const bool taring = Request.Kind == TPhotoKind::Taring;
    // The "T" keeps a taring apart from a weighing with the same number: id 17 uses folder "17"
    // for the weighing and "17T" for the taring.
    const QString idText = QString::number(Request.Id) + (taring ? QStringLiteral("T") : QString());
    const QString folder = WithSeparator(WithSeparator(Settings.PictureFolder) + idText);
    result.Folder = folder;
    // Done once before the camera loop; inside it, the pictures just written for earlier cameras
    // would be deleted again.
    if (taring) {
        // A new taring replaces the pictures of the old one.
        DeleteFilesInFolder(folder);
        if (Db)
            Db->DeleteTarePhotoPaths(Request.Id);
    }
    for (int k = 1; k <= 12; ++k) {
        if (!Settings.ScaleCamera[k - 1] || !Settings.CameraOn[k - 1])
            continue;
        // Asked for only once a camera is selected, so a request without one does not create a
        // folder here.
        if (!ForceFolder(folder)) {
            result.Skipped << QStringLiteral("camera %1: folder %2 cannot be made").arg(k).arg(folder);
            continue;
        }
        const QString name = CameraPictureName(Request.WeighingNumber, k);
        const QString file = folder + name;
        if (!taring && Request.KeepPrevious) {
            // Cuts the four characters of ".jpg" before adding the suffix: "11.jpg" becomes
            // "11_part1.jpg". An older file of that name is removed first because the rename would
            // not replace it.
            const QString previous = folder + name.left(name.size() - 4) + QStringLiteral("_part1.jpg");
            if (QFile::exists(previous))
                QFile::remove(previous);
            if (QFile::exists(file))
                QFile::rename(file, previous);
        }
        // An empty function counts as a camera without a picture; calling it unchecked would
        // throw.
        const QImage frame = LatestFrame ? LatestFrame(k) : QImage();
        if (frame.isNull()) {
            result.Skipped << QStringLiteral("camera %1: no picture").arg(k);
            continue;
        }
        if (QFile::exists(file))
            QFile::remove(file);
        if (!SaveJpegAtomic(frame, file, Settings.JpegQuality[k - 1])) {
            result.Skipped << QStringLiteral("camera %1: %2 not written").arg(k).arg(file);
            continue;
        }
        // Reached only after a successful write, so neither the list nor the database names a
        // picture whose writing failed.
        result.Written << file;
        // Stored paths keep the backslash other stations and older lists read.
        if (Db)
            Db->SavePhotoPath(Request.Id, Request.WeighingNumber, k, idText + QLatin1Char('\\') + name, taring);
    }
    // Runs once after all cameras, for weighings only, even when no picture was written.
    if (!taring && Db)
        Db->CopyTarePhotos(Request.Id, Settings.PictureFolder);
    for (const QString &s : result.Skipped)
        qCInfo(lcPhotos).noquote() << "weighing" << idText << s;
    return result;
}

// Searches the raw bytes for markers instead of walking the segments. Width and Height are set
// only when the result is true.
bool ReadJpegSize(const QString &FileName, int &Width, int &Height)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray d = f.readAll();
    const auto at = [&](qsizetype i) { return quint8(d.at(i)); };
    if (d.size() < 2 || at(0) != 0xFF || at(1) != 0xD8)
        return false;
    // Count the start-of-image markers up to the first scan: a thumbnail adds one.
    int images = 0;
    // With an embedded thumbnail the count reaches 2, because the thumbnail's start marker also
    // comes before the first scan marker; a plain file gives 1.
    for (qsizetype i = 0; i + 7 < d.size(); ++i) {
        if (at(i) != 0xFF)
            continue;
        const quint8 m = at(i + 1);
        if (m == 0xD8)
            ++images;
        else if (m == 0xDA)
            break;
    }
    int seen = 0;
    for (qsizetype i = 0; i + 1 < d.size(); ++i) {
        if (at(i) != 0xFF)
            continue;
        const quint8 m = at(i + 1);
        if (m != 0xC0 && m != 0xC1 && m != 0xC2)
            continue;
        // Passes over the frame headers before the counted one: with a count of 2 the first
        // belongs to the thumbnail and the second is used.
        if (++seen < images)
            continue;
        // After the marker come two length bytes and one precision byte, then height and width,
        // high byte first. Height bytes 04 38 give 1080, width bytes 07 80 give 1920.
        const qsizetype p = i + 2;
        if (d.size() - p <= 7)
            return false;
        Height = (at(p + 3) << 8) | at(p + 4);
        Width = (at(p + 5) << 8) | at(p + 6);
        return true;
    }
    return false;
}
