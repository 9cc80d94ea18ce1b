/*
 * Turns a text into barcode rectangles by encoding it with libzint, which is loaded at run time on
 * first use. EncodeBarcode creates a symbol, encodes into its vector form, copies the rectangles
 * out and frees the symbol; failures come back in Error with Ok false.
 */
#include "printouts/engine/vykBarcode.h"

#include <zint.h>

#include <cstring>

#include "core/vykLoadedLibrary.h"

namespace vykreport {

namespace {

// libzint, loaded when the first barcode is drawn.
#define VYK_ZINT_FUNCTIONS(F) F(ZBarcode_Create) F(ZBarcode_Encode_and_Buffer_Vector) F(ZBarcode_Delete)

struct TZintApi
{
    VYK_ZINT_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

bool loadZint(TLoadedLibraries &libraries, TZintApi &api)
{
    if (!libraries.Open({"libzint.so.2.11"}))
        return false;
    // The macro looks up the same function list that declares the members, so a new function is
    // added in one place.
    VYK_ZINT_FUNCTIONS(VYK_LOADED_FUNCTION_FIND)
    return true;
}

const TZintApi *zint(QString *why)
{
    static TLoadedApi<TZintApi> api(loadZint);
    return api.Get(why);
}

int Symbology(const QString &type)
{
    const QString t = type.toLower();
    if (t == QLatin1String("code128"))
        return BARCODE_CODE128;
    if (t == QLatin1String("ean13"))
        return BARCODE_EANX;
    if (t == QLatin1String("qr"))
        return BARCODE_QRCODE;
    if (t == QLatin1String("interleaved2of5"))
        return BARCODE_C25INTER;
    // An unknown name is drawn as Code 39, not refused.
    return BARCODE_CODE39;
}

} // namespace

TBarcodeBars EncodeBarcode(const QString &type, const QString &text)
{
    TBarcodeBars out;
    if (text.isEmpty()) {
        out.Error = QStringLiteral("no data");
        return out;
    }
    QString why;
    const TZintApi *z = zint(&why);
    if (!z) {
        out.Error = QStringLiteral("the barcode library cannot be loaded: ") + why;
        return out;
    }
    zint_symbol *s = z->ZBarcode_Create();
    if (!s) {
        out.Error = QStringLiteral("no memory");
        return out;
    }
    s->symbology = Symbology(type);
    // No readable text under the bars and no margin, so the box holds bars alone.
    s->show_hrt = 0;
    s->whitespace_width = 0;
    s->height = 50;
    const QByteArray data = text.toUtf8();
    const int rc = z->ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char *>(data.constData()),
                                                        int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings and still give a symbol.
    if (rc >= ZINT_ERROR || !s->vector) {
        // Copied before the delete, which frees errtxt.
        out.Error = QString::fromLatin1(s->errtxt);
        z->ZBarcode_Delete(s);
        return out;
    }
    out.Width = s->vector->width;
    out.Height = s->vector->height;
    for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
        out.Bars.emplace_back(r->x, r->y, r->width, r->height);
    out.Ok = !out.Bars.empty();
    z->ZBarcode_Delete(s);
    return out;
}

} // namespace vykreport
