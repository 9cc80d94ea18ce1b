/*
 * Turns a prepared report into the byte stream of a dot-matrix printer and hands such bytes to a
 * device or print queue. RenderMatrix draws each page's texts, lines and rectangles into a TGrid
 * of character cells, leaving out other kinds. It then reads the grid back line by line, encoding
 * runs of equal style with style codes between them. SendRaw knows nothing of pages: it repeats
 * the finished bytes for the copies and sends them unaltered.
 */
#include "printouts/engine/vykReportMatrix.h"

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cmath>

#include "core/vykPlatform.h"

namespace vykreport {

namespace {

struct TCell
{
    QChar Ch = QLatin1Char(' ');
    unsigned Style = 0;
};

using TLine = std::vector<TCell>;

// Models 0 and 1 differ only in the codes for 12 and 15 cpi. Model 2 gets no codes, so styles have
// no effect there.
QByteArray StyleOn(int model, unsigned s)
{
    QByteArray b;
    if (model == 2)
        return b;
    if (s & MatrixStyleBold)
        b += "\x1b\x45";
    if (s & MatrixStyleWide)
        b += QByteArray("\x1b\x57\x01", 3);
    if (s & MatrixStyleCondensed)
        b += "\x0f";
    if (s & MatrixStyle12cpi)
        b += model == 1 ? "\x1b\x3a" : "\x1b\x4d";
    if (s & MatrixStyle15cpi)
        b += model == 1 ? "\x0f" : "\x1b\x67";
    return b;
}

QByteArray StyleOff(int model, unsigned s)
{
    QByteArray b;
    if (model == 2)
        return b;
    if (s & MatrixStyleBold)
        b += "\x1b\x46";
    // The sequence ends in a zero byte; without the explicit length of 3 it would be cut to two
    // bytes.
    if (s & MatrixStyleWide)
        b += QByteArray("\x1b\x57\x00", 3);
    if (s & MatrixStyleCondensed)
        b += "\x12";
    if (s & (MatrixStyle12cpi | MatrixStyle15cpi))
        b += model == 1 ? "\x12" : "\x1b\x50";
    return b;
}

// Rounds to the nearest cell: an A4 page of 210 x 297 mm gives 83 columns (from 82.68) and 70
// lines (from 70.16).
int Col(double mm) { return int(std::lround(mm / MatrixColumnMm)); }
int Row(double mm) { return int(std::lround(mm / MatrixLineMm)); }

// The page as character cells. A later object overwrites what an earlier one put in the same
// cells, even with the blanks of its text.
class TGrid
{
public:
    TGrid(int rows, int cols, bool graphic) : m_cols(cols), m_graphic(graphic)
    {
        m_lines.assign(size_t(std::max(rows, 1)), TLine(size_t(std::max(cols, 1))));
    }

    // A cell past the right or bottom edge enlarges the grid instead of being cut; one above or
    // left of the page is dropped.
    void Put(int row, int col, QChar c, unsigned style)
    {
        if (row < 0 || col < 0)
            return;
        if (row >= int(m_lines.size()))
            m_lines.resize(size_t(row + 1), TLine(size_t(m_cols)));
        TLine &l = m_lines[size_t(row)];
        if (col >= int(l.size()))
            l.resize(size_t(col + 1));
        l[size_t(col)] = TCell{c, style};
    }

    void Text(const TPreparedObject &o)
    {
        const int col0 = Col(o.Rect.left()), row0 = Row(o.Rect.top());
        const int width = std::max(1, Col(o.Rect.width()));
        const int height = std::max(1, Row(o.Rect.height()));
        QStringList lines;
        for (const QString &raw : o.Text.split(QLatin1Char('\n'))) {
            QString l = raw;
            l.remove(QLatin1Char('\r'));
            if (!o.WordWrap) {
                lines << l.left(width);
                continue;
            }
            // Wrapping cuts at the cell width, not between words: 25 characters in a width of 10
            // give rows of 10, 10 and 5. Running at least once keeps an empty line as a row.
            do {
                lines << l.left(width);
                l = l.mid(width);
            } while (!l.isEmpty());
        }
        // Rows beyond the object's height are dropped. In a width of 10 from column 3, a text of 4
        // characters starts at column 9 when right-aligned and at 6 when centred.
        for (int i = 0; i < lines.size() && i < height; ++i) {
            const QString &t = lines[i];
            int start = col0;
            if (o.Align & Qt::AlignRight)
                start = col0 + width - int(t.size());
            else if (o.Align & Qt::AlignHCenter)
                start = col0 + (width - int(t.size())) / 2;
            for (int k = 0; k < t.size(); ++k)
                Put(row0 + i, start + k, t[k], o.MatrixStyle);
        }
    }

    void Line(const TPreparedObject &o)
    {
        const int col0 = Col(o.Rect.left()), row0 = Row(o.Rect.top());
        // The longer side decides the direction; equal sides, both zero included, draw
        // horizontally.
        if (o.Rect.height() <= o.Rect.width()) {
            const int n = std::max(1, Col(o.Rect.width()));
            for (int k = 0; k < n; ++k)
                Put(row0, col0 + k, m_graphic ? QChar(0x2500) : QLatin1Char('-'), o.MatrixStyle);
        } else {
            const int n = std::max(1, Row(o.Rect.height()));
            for (int k = 0; k < n; ++k)
                Put(row0 + k, col0, m_graphic ? QChar(0x2502) : QLatin1Char('|'), o.MatrixStyle);
        }
    }

    void Rect(const TPreparedObject &o)
    {
        const int c0 = Col(o.Rect.left()), r0 = Row(o.Rect.top());
        const int c1 = c0 + std::max(1, Col(o.Rect.width())) - 1, r1 = r0 + std::max(1, Row(o.Rect.height())) - 1;
        const QChar h = m_graphic ? QChar(0x2500) : QLatin1Char('-');
        const QChar v = m_graphic ? QChar(0x2502) : QLatin1Char('|');
        for (int c = c0; c <= c1; ++c) {
            Put(r0, c, h, 0);
            Put(r1, c, h, 0);
        }
        for (int r = r0; r <= r1; ++r) {
            Put(r, c0, v, 0);
            Put(r, c1, v, 0);
        }
        // Corners come last because the edges have already written their own characters there.
        Put(r0, c0, m_graphic ? QChar(0x250C) : QLatin1Char('+'), 0);
        Put(r0, c1, m_graphic ? QChar(0x2510) : QLatin1Char('+'), 0);
        Put(r1, c0, m_graphic ? QChar(0x2514) : QLatin1Char('+'), 0);
        Put(r1, c1, m_graphic ? QChar(0x2518) : QLatin1Char('+'), 0);
    }

    const std::vector<TLine> &Lines() const { return m_lines; }

private:
    int m_cols;
    bool m_graphic;
    std::vector<TLine> m_lines;
};

} // namespace

QByteArray RenderMatrix(const TPreparedReport &report, const TMatrixSettings &s)
{
    const int model = s.EscModel < 0 || s.EscModel > 2 ? 0 : s.EscModel;
    const int codePage = s.Oem ? 852 : (s.CodePage > 0 ? s.CodePage : 1250);
    const bool graphic = s.GraphicFrames && s.Oem; // code page 852 holds the frame characters
    QByteArray out;
    if (model == 0)
        out += "\x1b\x40";
    for (size_t p = 0; p < report.Pages.size(); ++p) {
        const TPreparedPage &page = report.Pages[p];
        TGrid grid(Row(page.Height), Col(page.Width), graphic);
        for (const TPreparedObject &o : page.Objects) {
            if (o.Kind == TObjectKind::Text)
                grid.Text(o);
            else if (o.Kind == TObjectKind::Line)
                grid.Line(o);
            else if (o.Kind == TObjectKind::Rect)
                grid.Rect(o);
        }
        std::vector<QByteArray> lines;
        for (const TLine &l : grid.Lines()) {
            int last = int(l.size()) - 1;
            while (last >= 0 && l[size_t(last)].Ch == QLatin1Char(' ') && l[size_t(last)].Style == 0)
                --last;
            QByteArray bytes;
            unsigned style = 0;
            QString run;
            auto flush = [&] {
                if (!run.isEmpty())
                    bytes += !s.Oem && s.Encode ? s.Encode(run) : ToCodePage(run, codePage);
                run.clear();
            };
            for (int c = 0; c <= last; ++c) {
                const TCell &cell = l[size_t(c)];
                if (cell.Style != style) {
                    // The pending run belongs to the old style, so it goes out before any code.
                    // The old style must end before the new one starts: in model 1, going from 12
                    // to 15 cpi the other way round would leave the switch-off byte last.
                    flush();
                    bytes += StyleOff(model, style);
                    bytes += StyleOn(model, cell.Style);
                    style = cell.Style;
                }
                run += cell.Ch;
            }
            flush();
            // Each line closes its style, so the next line's margin and text begin plain.
            bytes += StyleOff(model, style);
            lines.push_back(bytes);
        }
        size_t count = lines.size();
        // The form feed ends the page, so empty lines at its foot can go. Without page breaks they
        // stay, since only the number of lines then gives the page its length.
        if (s.PageBreaks)
            while (count > 0 && lines[count - 1].isEmpty())
                --count;
        if (s.InternalFonts && model != 2 && (s.FontType == 1 || s.FontType == 2))
            out += s.FontType == 2 ? "\x0f" : "\x12";
        const QByteArray margin(std::clamp(s.LeftMargin, 0, 99), ' ');
        for (size_t i = 0; i < count; ++i)
            out += (lines[i].isEmpty() ? QByteArray() : margin) + lines[i] + "\r\n";
        if (s.PageBreaks)
            out += "\x0c";
    }
    return out;
}

bool SendRaw(const QByteArray &bytes, const QString &printerName, int copies, const QString &jobName)
{
    if (copies < 1)
        copies = 1;
    QByteArray all;
    for (int i = 0; i < copies; ++i)
        all += bytes;
    if (printerName.startsWith(QLatin1Char('/'))) {
        QFile f(printerName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        return f.write(all) == all.size();
    }
    // The raw option keeps the print system from filtering the bytes, which could spoil the
    // control codes. With an empty printer name lp uses its default destination.
    QStringList args{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!printerName.isEmpty())
        args << QStringLiteral("-d") << printerName;
    if (!jobName.isEmpty())
        args << QStringLiteral("-t") << jobName;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(3000))
        return false;
    lp.write(all);
    // lp reads its input to the end; with the channel left open it would wait until the timeout
    // below.
    lp.closeWriteChannel();
    // Blocks the caller for up to ten seconds; a process still running then is killed and counts
    // as a failure.
    if (!lp.waitForFinished(10000)) {
        lp.kill();
        lp.waitForFinished(1000);
        return false;
    }
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

} // namespace vykreport
