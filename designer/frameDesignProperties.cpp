/*
 * Shows the selected page, band or item in a form and writes the user's changes back to it. A
 * stack holds four panels, and Refresh picks and fills the one for the selection whenever the
 * document signals a change. In the other direction a widget's signal looks the object up through
 * the current selection and hands a lambda to Edit, which runs it and has the document record the
 * step. m_updating keeps the two directions apart: while it is set, filling widgets writes nothing
 * back and recording does not refill the form. Positions and sizes are stored in millimetres,
 * divided by UnitX or UnitY for display and multiplied when written.
 */
#include "designer/frameDesignProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "designer/uDesignerTexts.h"
#include "core/widgets/vykDecimalSpinBox.h"

using namespace vykreport;

namespace {

// MatrixBits, MatrixNames and chkMatrix go by the same index, so a new style needs an entry at the
// same place in each and the loops up to 5 changed.
const unsigned MatrixBits[5] = {MatrixStyle12cpi, MatrixStyle15cpi, MatrixStyleWide, MatrixStyleCondensed,
                                MatrixStyleBold};
const char *const MatrixNames[5] = {"12 cpi", "15 cpi", "wide", "condensed", "bold"};
// These strings are both the labels and the values written to BarcodeType, so changing one changes
// what the template stores.
const char *const Barcodes[] = {"code39", "code128", "ean13", "qr", "interleaved2of5"};

void CollectFields(const std::vector<std::unique_ptr<TReportBand>> &bands, QStringList &fields, QStringList &datasets)
{
    // Matches a bracket pair with no other bracket inside, so of nested ones the innermost is
    // taken. Blanks at the ends are trimmed, which makes "[ Orders.Total ]" and "[Orders.Total]"
    // one entry.
    static const QRegularExpression bracket(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    for (const auto &b : bands) {
        if (!b->Dataset.isEmpty() && !datasets.contains(b->Dataset))
            datasets << b->Dataset;
        for (const auto &i : b->Items)
            for (auto m = bracket.globalMatch(i->Text); m.hasNext();) {
                const QString f = QLatin1Char('[') + m.next().captured(1).trimmed() + QLatin1Char(']');
                if (!fields.contains(f))
                    fields << f;
            }
        CollectFields(b->Bands, fields, datasets);
    }
}

void SetCombo(QComboBox *c, const QVariant &data)
{
    // findData gives -1 for a value the list does not have, and the box then shows no choice
    // rather than a wrong one.
    const int i = c->findData(data);
    c->setCurrentIndex(i);
}

} // namespace

TDesignProperties::TDesignProperties(TDesignDocument *Document, const TDesignerTexts *Texts, QWidget *Parent)
    : QWidget(Parent), m_doc(Document), m_texts(Texts)
{
    setObjectName(QStringLiteral("properties"));
    // Lengths and sizes with the station's decimal separator, as every window shows them.
    setLocale(StationLocale());
    auto *layout = new QVBoxLayout(this);
    m_units = new QLabel(this);
    layout->addWidget(m_units);
    m_stack = new QStackedWidget(this);
    m_none = new QLabel(m_stack);
    m_none->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The order of these four calls fixes the indices Refresh uses: 0 nothing, 1 page, 2 band, 3
    // item.
    m_stack->addWidget(m_none);
    m_stack->addWidget(BuildPage());
    m_stack->addWidget(BuildBand());
    m_stack->addWidget(BuildItem());
    layout->addWidget(m_stack);
    layout->addStretch(1);
    // The picture button asks for a file through this member; an empty result means the dialog was
    // cancelled.
    ChoosePicture = [this] {
        return QFileDialog::getOpenFileName(this, T("strPictureDialog"),
                                            QFileInfo(m_doc->FileName()).absolutePath(), T("strPictureFilter"));
    };
    connect(m_doc, &TDesignDocument::SelectionChanged, this, &TDesignProperties::Refresh);
    connect(m_doc, &TDesignDocument::DocumentChanged, this, &TDesignProperties::Refresh);
    // Comes after the panels are built, since it fills their labels and lists, and ends in the
    // first Refresh.
    ApplyTexts();
}

QString TDesignProperties::T(const char *Key) const { return m_texts->Text(Key); }
// Millimetres in one displayed unit across; UnitY is the same for heights. In a dot-matrix
// template a shown width of 3 is stored as 3 * MatrixColumnMm.
double TDesignProperties::UnitX() const { return m_doc->IsDotMatrix() ? MatrixColumnMm : 1.0; }
double TDesignProperties::UnitY() const { return m_doc->IsDotMatrix() ? MatrixLineMm : 1.0; }

QDoubleSpinBox *TDesignProperties::Length(QWidget *Parent)
{
    auto *s = new QDoubleSpinBox(Parent);
    s->setDecimals(2);
    // Positions and margins may be negative. Fields for sizes that may not, such as an item's
    // width or a band's height, get a minimum of 0 from their builder.
    s->setRange(-10000, 10000);
    s->setSingleStep(1);
    // valueChanged then waits until typing is finished, so entering 125 does not pass through 1
    // and 12 as sizes of their own.
    s->setKeyboardTracking(false);
    return s;
}

// Every change made in the panel goes through here. Change must only alter the object; recording
// follows. The key joins the property and the object's path, such as "text:0/1/2", so typing on in
// one field is one undo step, while another property or object starts a new one.
void TDesignProperties::Edit(const QString &Key, const std::function<void()> &Change)
{
    if (m_updating)
        return;
    Change();
    // Changed emits DocumentChanged, which calls Refresh. The flag makes that call return at once,
    // so the field being edited is not rewritten under the cursor.
    m_updating = true;
    m_doc->Changed(tr("Property"), Key + QLatin1Char(':') + m_doc->Selection().Key());
    m_updating = false;
}

void TDesignProperties::RenameSelected(QLineEdit *Edit)
{
    if (m_updating)
        return;
    TReportObject *o = nullptr;
    const TDesignPath &sel = m_doc->Selection();
    if (sel.IsItem())
        o = m_doc->ItemAt(sel);
    else if (sel.IsBand())
        o = m_doc->BandAt(sel);
    else if (sel.IsPage())
        o = m_doc->PageAt(sel);
    if (!o)
        return;
    const QString name = Edit->text().trimmed();
    // The station fills objects by name: two of one name would take each other's values.
    if (name.isEmpty() || (name != o->Name && !m_doc->Find(name).IsNone())) {
        Edit->setText(o->Name);
        return;
    }
    // this-> is needed because the parameter Edit hides the method of that name.
    this->Edit(QStringLiteral("name"), [&] { o->Name = name; });
}

QWidget *TDesignProperties::BuildPage()
{
    auto *w = new QWidget(m_stack);
    m_pageForm = new QFormLayout(w);
    edtPageName = new QLineEdit(w);
    edtPageName->setObjectName(QStringLiteral("edtPageName"));
    cmbPaper = new QComboBox(w);
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    spnPageWidth = Length(w);
    spnPageHeight = Length(w);
    cmbOrientation = new QComboBox(w);
    cmbOrientation->setObjectName(QStringLiteral("cmbOrientation"));
    for (auto &m : spnMargin)
        m = Length(w);
    // The row labels hold text keys here; ApplyTexts replaces them with the words of the current
    // language.
    m_pageForm->addRow(QStringLiteral("propName"), edtPageName);
    m_pageForm->addRow(QStringLiteral("propPaper"), cmbPaper);
    m_pageForm->addRow(QStringLiteral("propWidth"), spnPageWidth);
    m_pageForm->addRow(QStringLiteral("propHeight"), spnPageHeight);
    m_pageForm->addRow(QStringLiteral("propOrientation"), cmbOrientation);
    m_pageForm->addRow(QStringLiteral("propMarginLeft"), spnMargin[0]);
    m_pageForm->addRow(QStringLiteral("propMarginTop"), spnMargin[1]);
    m_pageForm->addRow(QStringLiteral("propMarginRight"), spnMargin[2]);
    m_pageForm->addRow(QStringLiteral("propMarginBottom"), spnMargin[3]);
    connect(edtPageName, &QLineEdit::editingFinished, this, [this] { RenameSelected(edtPageName); });
    // The page is looked up on every signal instead of being kept: undo and redo rebuild the
    // objects, and a stored pointer would outlive its page.
    auto page = [this] { return m_doc->PageAt(m_doc->Selection()); };
    connect(cmbPaper, &QComboBox::activated, this, [this, page] {
        TReportPage *p = page();
        if (!p)
            return;
        const int code = cmbPaper->currentData().toInt();
        // SetPaper gets the upright sides of a standard sheet together with the orientation, so
        // those of a landscape page are swapped first: 297 x 210 goes in as 210 x 297. A custom
        // sheet (256) passes its sides as they are.
        const bool turned = p->Landscape && p->PaperSize != 256;
        const double w = turned ? p->Height : p->Width, h = turned ? p->Width : p->Height;
        Edit(QStringLiteral("paper"), [&] { p->SetPaper(code, w, h, p->Landscape); });
    });
    connect(cmbOrientation, &QComboBox::activated, this, [this, page] {
        TReportPage *p = page();
        if (!p)
            return;
        const bool landscape = cmbOrientation->currentIndex() == 1;
        // Without this test, choosing the current orientation again would turn a custom sheet,
        // whose sides are swapped below on every call.
        if (landscape == p->Landscape)
            return;
        Edit(QStringLiteral("orientation"), [&] {
            if (p->PaperSize == 256)
                p->SetPaper(256, p->Height, p->Width, landscape); // a custom sheet turns by hand
            else
                p->SetPaper(p->PaperSize, p->Landscape ? p->Height : p->Width, p->Landscape ? p->Width : p->Height,
                            landscape);
        });
    });
    // Width and height share the key "papersize", so setting one after the other gives a single
    // undo step.
    auto size = [this, page](bool width) {
        TReportPage *p = page();
        if (!p)
            return;
        const double v = (width ? spnPageWidth : spnPageHeight)->value() * (width ? UnitX() : UnitY());
        Edit(QStringLiteral("papersize"), [&] {
            if (width)
                p->Width = v;
            else
                p->Height = v;
        });
    };
    connect(spnPageWidth, &QDoubleSpinBox::valueChanged, this, [size] { size(true); });
    connect(spnPageHeight, &QDoubleSpinBox::valueChanged, this, [size] { size(false); });
    for (int i = 0; i < 4; ++i)
        connect(spnMargin[i], &QDoubleSpinBox::valueChanged, this, [this, page, i](double v) {
            TReportPage *p = page();
            if (!p)
                return;
            // Margins run left, top, right, bottom, so even indices are horizontal and use the
            // column unit, odd ones the line unit. The pointer array below must keep the same
            // order.
            const double mm = v * (i % 2 == 0 ? UnitX() : UnitY());
            Edit(QStringLiteral("margin%1").arg(i), [&] {
                double *m[4] = {&p->MarginLeft, &p->MarginTop, &p->MarginRight, &p->MarginBottom};
                *m[i] = mm;
            });
        });
    return w;
}

QWidget *TDesignProperties::BuildBand()
{
    auto *w = new QWidget(m_stack);
    m_bandForm = new QFormLayout(w);
    edtBandName = new QLineEdit(w);
    edtBandName->setObjectName(QStringLiteral("edtBandName"));
    cmbKind = new QComboBox(w);
    cmbKind->setObjectName(QStringLiteral("cmbKind"));
    cmbDataset = new QComboBox(w);
    cmbDataset->setObjectName(QStringLiteral("cmbDataset"));
    cmbDataset->setEditable(true);
    spnRows = new QSpinBox(w);
    spnRows->setRange(0, 100000);
    spnRows->setKeyboardTracking(false);
    spnBandHeight = Length(w);
    spnBandHeight->setObjectName(QStringLiteral("spnBandHeight"));
    // The height is written to the band directly, not through SetBandHeight with its clamp, so
    // this minimum is what keeps it from going negative.
    spnBandHeight->setMinimum(0);
    chkBandStretch = new QCheckBox(w);
    chkBandVisible = new QCheckBox(w);
    edtCondition = new QLineEdit(w);
    // A label, because the filter is only shown here and cannot be edited.
    lblFilter = new QLabel(w);
    lblFilter->setWordWrap(true);
    m_bandForm->addRow(QStringLiteral("propName"), edtBandName);
    m_bandForm->addRow(QStringLiteral("propKind"), cmbKind);
    m_bandForm->addRow(QStringLiteral("propDataset"), cmbDataset);
    m_bandForm->addRow(QStringLiteral("propRows"), spnRows);
    m_bandForm->addRow(QStringLiteral("propHeight"), spnBandHeight);
    m_bandForm->addRow(QStringLiteral("propStretch"), chkBandStretch);
    m_bandForm->addRow(QStringLiteral("propVisible"), chkBandVisible);
    m_bandForm->addRow(QStringLiteral("propCondition"), edtCondition);
    m_bandForm->addRow(QStringLiteral("propFilter"), lblFilter);
    auto band = [this] { return m_doc->BandAt(m_doc->Selection()); };
    connect(edtBandName, &QLineEdit::editingFinished, this, [this] { RenameSelected(edtBandName); });
    connect(cmbKind, &QComboBox::activated, this, [this, band] {
        // The list's data holds the kind's number, so the order of the entries and their
        // translated names do not matter.
        if (TReportBand *b = band())
            Edit(QStringLiteral("kind"), [&] { b->BandKind = TBandKind(cmbKind->currentData().toInt()); });
    });
    auto dataset = [this, band] {
        if (TReportBand *b = band())
            Edit(QStringLiteral("dataset"), [&] { b->Dataset = cmbDataset->currentText().trimmed(); });
    };
    // One choice may fire both signals, from the list and on leaving the field. The second finds
    // the same text in place, and Changed records nothing.
    connect(cmbDataset, &QComboBox::activated, this, dataset);
    connect(cmbDataset->lineEdit(), &QLineEdit::editingFinished, this, dataset);
    connect(spnRows, &QSpinBox::valueChanged, this, [this, band](int v) {
        if (TReportBand *b = band())
            Edit(QStringLiteral("rows"), [&] { b->Rows = v; });
    });
    connect(spnBandHeight, &QDoubleSpinBox::valueChanged, this, [this, band](double v) {
        if (TReportBand *b = band())
            Edit(QStringLiteral("height"), [&] { b->Height = v * UnitY(); });
    });
    connect(chkBandStretch, &QCheckBox::toggled, this, [this, band](bool on) {
        if (TReportBand *b = band())
            Edit(QStringLiteral("stretch"), [&] { b->Stretch = on; });
    });
    connect(chkBandVisible, &QCheckBox::toggled, this, [this, band](bool on) {
        if (TReportBand *b = band())
            Edit(QStringLiteral("visible"), [&] { b->Visible = on; });
    });
    connect(edtCondition, &QLineEdit::editingFinished, this, [this, band] {
        if (TReportBand *b = band())
            Edit(QStringLiteral("condition"), [&] { b->Condition = edtCondition->text(); });
    });
    return w;
}

QWidget *TDesignProperties::BuildItem()
{
    auto *w = new QWidget(m_stack);
    m_itemForm = new QFormLayout(w);
    edtItemName = new QLineEdit(w);
    edtItemName->setObjectName(QStringLiteral("edtItemName"));
    lblType = new QLabel(w);
    spnX = Length(w);
    spnX->setObjectName(QStringLiteral("spnX"));
    spnY = Length(w);
    spnY->setObjectName(QStringLiteral("spnY"));
    spnW = Length(w);
    spnW->setObjectName(QStringLiteral("spnW"));
    spnH = Length(w);
    spnH->setObjectName(QStringLiteral("spnH"));
    spnW->setMinimum(0);
    spnH->setMinimum(0);
    memText = new QPlainTextEdit(w);
    memText->setObjectName(QStringLiteral("memText"));
    // Tab leaves the field as in the others, so a tab character cannot be typed into the text.
    memText->setTabChangesFocus(true);
    // Fixed at about five lines of text.
    memText->setFixedHeight(memText->fontMetrics().height() * 5);
    cmbInsertField = new QComboBox(w);
    cmbInsertField->setObjectName(QStringLiteral("cmbInsertField"));
    cmbFont = new QFontComboBox(w);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    spnFontSize = new QDoubleSpinBox(w);
    spnFontSize->setRange(1, 200);
    spnFontSize->setDecimals(1);
    spnFontSize->setKeyboardTracking(false);
    chkBold = new QCheckBox(w);
    chkItalic = new QCheckBox(w);
    cmbAlign = new QComboBox(w);
    cmbVAlign = new QComboBox(w);
    chkWrap = new QCheckBox(w);
    chkStretch = new QCheckBox(w);
    chkFrame = new QCheckBox(w);
    chkVisible = new QCheckBox(w);
    spnLineWidth = new QDoubleSpinBox(w);
    spnLineWidth->setRange(0, 10);
    spnLineWidth->setSingleStep(0.1);
    spnLineWidth->setKeyboardTracking(false);
    edtFormat = new QLineEdit(w);
    auto *pictureRow = new QWidget(w);
    auto *pictureLayout = new QHBoxLayout(pictureRow);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    edtPicture = new QLineEdit(pictureRow);
    btnPicture = new QToolButton(pictureRow);
    btnPicture->setText(QStringLiteral("..."));
    pictureLayout->addWidget(edtPicture, 1);
    pictureLayout->addWidget(btnPicture);
    cmbBarcode = new QComboBox(w);
    for (const char *b : Barcodes)
        cmbBarcode->addItem(QString::fromLatin1(b), QString::fromLatin1(b));
    cmbRotation = new QComboBox(w);
    for (int r : {0, 90, 180, 270})
        cmbRotation->addItem(QStringLiteral("%1°").arg(r), r);
    auto *matrixRow = new QWidget(w);
    auto *matrixLayout = new QVBoxLayout(matrixRow);
    matrixLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        chkMatrix[i] = new QCheckBox(QString::fromLatin1(MatrixNames[i]), matrixRow);
        matrixLayout->addWidget(chkMatrix[i]);
    }
    cmbSubreportPage = new QComboBox(w);
    chkPrintOnParent = new QCheckBox(w);
    m_itemForm->addRow(QStringLiteral("propName"), edtItemName);
    m_itemForm->addRow(QStringLiteral("propType"), lblType);
    m_itemForm->addRow(QStringLiteral("propLeft"), spnX);
    m_itemForm->addRow(QStringLiteral("propTop"), spnY);
    m_itemForm->addRow(QStringLiteral("propWidth"), spnW);
    m_itemForm->addRow(QStringLiteral("propHeight"), spnH);
    m_itemForm->addRow(QStringLiteral("propText"), memText);
    m_itemForm->addRow(QString(), cmbInsertField);
    m_itemForm->addRow(QStringLiteral("propFont"), cmbFont);
    m_itemForm->addRow(QStringLiteral("propFontSize"), spnFontSize);
    m_itemForm->addRow(QStringLiteral("propBold"), chkBold);
    m_itemForm->addRow(QStringLiteral("propItalic"), chkItalic);
    m_itemForm->addRow(QStringLiteral("propAlign"), cmbAlign);
    m_itemForm->addRow(QStringLiteral("propVAlign"), cmbVAlign);
    m_itemForm->addRow(QStringLiteral("propWrap"), chkWrap);
    m_itemForm->addRow(QStringLiteral("propStretch"), chkStretch);
    m_itemForm->addRow(QStringLiteral("propFrame"), chkFrame);
    m_itemForm->addRow(QStringLiteral("propLineWidth"), spnLineWidth);
    m_itemForm->addRow(QStringLiteral("propFormat"), edtFormat);
    m_itemForm->addRow(QStringLiteral("propPicture"), pictureRow);
    m_itemForm->addRow(QStringLiteral("propBarcode"), cmbBarcode);
    m_itemForm->addRow(QStringLiteral("propRotation"), cmbRotation);
    m_itemForm->addRow(QStringLiteral("propMatrixStyle"), matrixRow);
    m_itemForm->addRow(QStringLiteral("propSubreportPage"), cmbSubreportPage);
    m_itemForm->addRow(QStringLiteral("propPrintOnParent"), chkPrintOnParent);
    m_itemForm->addRow(QStringLiteral("propVisible"), chkVisible);

    // Looked up on every signal for the same reason as the page: the item's object does not
    // survive an undo.
    auto item = [this] { return m_doc->ItemAt(m_doc->Selection()); };
    connect(edtItemName, &QLineEdit::editingFinished, this, [this] { RenameSelected(edtItemName); });
    // which is 0 left, 1 top, 2 width, 3 height. Moving the left or top edge keeps the size.
    // Values are taken as typed, without snapping to the grid, and each of the four has its own
    // merge key.
    auto rect = [this, item](int which, double v) {
        TReportItem *it = item();
        if (!it)
            return;
        Edit(QStringLiteral("rect%1").arg(which), [&] {
            QRectF r = it->Rect;
            switch (which) {
            case 0:
                r.moveLeft(v * UnitX());
                break;
            case 1:
                r.moveTop(v * UnitY());
                break;
            case 2:
                r.setWidth(v * UnitX());
                break;
            default:
                r.setHeight(v * UnitY());
                break;
            }
            it->Rect = r;
        });
    };
    connect(spnX, &QDoubleSpinBox::valueChanged, this, [rect](double v) { rect(0, v); });
    connect(spnY, &QDoubleSpinBox::valueChanged, this, [rect](double v) { rect(1, v); });
    connect(spnW, &QDoubleSpinBox::valueChanged, this, [rect](double v) { rect(2, v); });
    connect(spnH, &QDoubleSpinBox::valueChanged, this, [rect](double v) { rect(3, v); });
    connect(memText, &QPlainTextEdit::textChanged, this, [this, item] {
        if (TReportItem *it = item())
            Edit(QStringLiteral("text"), [&] { it->Text = memText->toPlainText(); });
    });
    connect(cmbInsertField, &QComboBox::activated, this, [this](int index) {
        // Entry 0 is the caption that Refresh puts there, not a field.
        if (index <= 0)
            return;
        // Inserting fires textChanged, so the item's text is updated and recorded by the handler
        // above. The list then returns to its caption, ready for the same field to be picked
        // again.
        memText->insertPlainText(cmbInsertField->itemText(index));
        cmbInsertField->setCurrentIndex(0);
    });
    // Fires also when Refresh sets the font from code; the m_updating test in Edit keeps that from
    // becoming a change.
    connect(cmbFont, &QFontComboBox::currentFontChanged, this, [this, item](const QFont &f) {
        if (TReportItem *it = item())
            Edit(QStringLiteral("font"), [&] { it->FontFamily = f.family(); });
    });
    connect(spnFontSize, &QDoubleSpinBox::valueChanged, this, [this, item](double v) {
        if (TReportItem *it = item())
            Edit(QStringLiteral("fontsize"), [&] { it->FontSize = v; });
    });
    // Connects a check box to one bool of the item, named by a member pointer. key is captured as
    // a bare pointer and read later, so it has to be a string literal or live as long as the
    // panel.
    auto flag = [this, item](QCheckBox *box, const char *key, bool TReportItem::*field) {
        connect(box, &QCheckBox::toggled, this, [this, item, key, field](bool on) {
            if (TReportItem *it = item())
                Edit(QString::fromLatin1(key), [&] { it->*field = on; });
        });
    };
    flag(chkBold, "bold", &TReportItem::Bold);
    flag(chkItalic, "italic", &TReportItem::Italic);
    flag(chkWrap, "wrap", &TReportItem::WordWrap);
    flag(chkStretch, "stretch", &TReportItem::Stretch);
    flag(chkFrame, "frame", &TReportItem::Frame);
    flag(chkPrintOnParent, "printonparent", &TReportItem::PrintOnParent);
    connect(chkVisible, &QCheckBox::toggled, this, [this, item](bool on) {
        if (TReportItem *it = item())
            Edit(QStringLiteral("visible"), [&] { it->Visible = on; });
    });
    auto align = [this, item] {
        if (TReportItem *it = item())
            Edit(QStringLiteral("align"), [&] {
                // Both boxes are read whichever one changed, because Align holds the horizontal
                // and the vertical flag in one value.
                it->Align = Qt::Alignment(cmbAlign->currentData().toInt() | cmbVAlign->currentData().toInt());
            });
    };
    connect(cmbAlign, &QComboBox::activated, this, align);
    connect(cmbVAlign, &QComboBox::activated, this, align);
    connect(spnLineWidth, &QDoubleSpinBox::valueChanged, this, [this, item](double v) {
        if (TReportItem *it = item())
            Edit(QStringLiteral("linewidth"), [&] { it->LineWidth = v; });
    });
    connect(edtFormat, &QLineEdit::editingFinished, this, [this, item] {
        if (TReportItem *it = item())
            Edit(QStringLiteral("format"), [&] { it->DisplayFormat = edtFormat->text(); });
    });
    auto picture = [this, item](const QString &file) {
        TReportItem *it = item();
        if (!it)
            return;
        Edit(QStringLiteral("picture"), [&] {
            // For a template in /forms, /forms/img/logo.png is stored as img/logo.png, while
            // /other/logo.png would become ../other/logo.png and is kept absolute. A path typed as
            // relative stays as typed.
            const QDir folder = QFileInfo(m_doc->FileName()).absoluteDir();
            // Kept relative to the template when it lies beside it or below.
            const QString relative = folder.relativeFilePath(file);
            it->FileName = QFileInfo(file).isAbsolute() && !relative.startsWith(QLatin1String("..")) ? relative : file;
            // The image is loaded along with the name, since the canvas draws Picture and not the
            // file. A relative name is resolved against the template's folder, not the working
            // directory.
            it->Picture = QImage(QFileInfo(it->FileName).isAbsolute() ? it->FileName : folder.filePath(it->FileName));
        });
    };
    connect(edtPicture, &QLineEdit::editingFinished, this, [this, picture] { picture(edtPicture->text().trimmed()); });
    connect(btnPicture, &QToolButton::clicked, this, [this, picture] {
        const QString file = ChoosePicture();
        if (!file.isEmpty())
            picture(file);
    });
    connect(cmbBarcode, &QComboBox::activated, this, [this, item] {
        if (TReportItem *it = item())
            Edit(QStringLiteral("barcode"), [&] { it->BarcodeType = cmbBarcode->currentData().toString(); });
    });
    connect(cmbRotation, &QComboBox::activated, this, [this, item] {
        if (TReportItem *it = item())
            Edit(QStringLiteral("rotation"), [&] { it->Rotation = cmbRotation->currentData().toInt(); });
    });
    for (int i = 0; i < 5; ++i)
        connect(chkMatrix[i], &QCheckBox::toggled, this, [this, item, i](bool on) {
            if (TReportItem *it = item())
                Edit(QStringLiteral("matrix"), [&] {
                    // Sets or clears this box's bit and leaves the other styles alone. All five
                    // boxes share one key, so ticking several in a row is one undo step.
                    it->MatrixStyle = on ? (it->MatrixStyle | MatrixBits[i]) : (it->MatrixStyle & ~MatrixBits[i]);
                });
        });
    connect(cmbSubreportPage, &QComboBox::activated, this, [this, item] {
        // A subreport refers to its page by name, not by index.
        if (TReportItem *it = item())
            Edit(QStringLiteral("subpage"), [&] { it->SubreportPage = cmbSubreportPage->currentText(); });
    });
    return w;
}

void TDesignProperties::ApplyTexts()
{
    for (QFormLayout *form : {m_pageForm, m_bandForm, m_itemForm})
        for (int r = 0; r < form->rowCount(); ++r)
            if (auto *label = qobject_cast<QLabel *>(form->itemAt(r, QFormLayout::LabelRole)
                                                         ? form->itemAt(r, QFormLayout::LabelRole)->widget()
                                                         : nullptr)) {
                // On the first call the label still holds its key, which is saved in a property.
                // Later calls translate from that property, because the text on the label is then
                // already a translation.
                if (!label->property("key").isValid())
                    label->setProperty("key", label->text());
                label->setText(T(label->property("key").toString().toLatin1().constData()));
            }
    m_none->setText(T("strNoSelection"));
    // The old value is put back instead of false, so a call made during an update does not lift
    // the guard early.
    const bool was = m_updating;
    m_updating = true;
    cmbOrientation->clear();
    // Portrait must stay at 0 and landscape at 1: the page handler and Refresh go by the index, as
    // these entries carry no data.
    cmbOrientation->addItems({T("orientPortrait"), T("orientLandscape")});
    cmbKind->clear();
    for (TBandKind k : DesignerBandKinds())
        cmbKind->addItem(BandKindText(*m_texts, k), int(k));
    cmbAlign->clear();
    cmbAlign->addItem(T("alignLeft"), int(Qt::AlignLeft));
    cmbAlign->addItem(T("alignCenter"), int(Qt::AlignHCenter));
    cmbAlign->addItem(T("alignRight"), int(Qt::AlignRight));
    cmbVAlign->clear();
    cmbVAlign->addItem(T("valignTop"), int(Qt::AlignTop));
    cmbVAlign->addItem(T("valignCenter"), int(Qt::AlignVCenter));
    cmbVAlign->addItem(T("valignBottom"), int(Qt::AlignBottom));
    m_updating = was;
    // Clearing the lists lost their current entries, so the form is filled again from the
    // selection.
    Refresh();
}

void TDesignProperties::Refresh()
{
    // Returns while Edit records a change or another Refresh is running.
    if (m_updating)
        return;
    m_updating = true;
    m_units->setText(m_doc->IsDotMatrix() ? T("unitChars") : T("unitMm"));
    const TDesignPath &sel = m_doc->Selection();
    const double ux = UnitX(), uy = UnitY();
    // The item is asked for first because BandAt also accepts an item's path and would show the
    // band's panel for it.
    if (TReportItem *it = m_doc->ItemAt(sel)) {
        m_stack->setCurrentIndex(3);
        edtItemName->setText(it->Name);
        lblType->setText(ItemKindText(*m_texts, it->Kind));
        // The box rounds to two decimals and signals the change, but with m_updating set the
        // rounded value does not go back to the item; merely selecting it leaves its exact
        // position.
        spnX->setValue(it->Rect.left() / ux);
        spnY->setValue(it->Rect.top() / uy);
        spnW->setValue(it->Rect.width() / ux);
        spnH->setValue(it->Rect.height() / uy);
        // setPlainText would reset the cursor and the field's own undo history, so it is called
        // only when the text differs.
        if (memText->toPlainText() != it->Text)
            memText->setPlainText(it->Text);
        QStringList fields, datasets;
        // Fields are gathered from all pages on each refresh, so one first typed into another item
        // is offered here as well.
        for (const auto &p : m_doc->Report().Pages)
            CollectFields(p->Bands, fields, datasets);
        fields.sort(Qt::CaseInsensitive);
        cmbInsertField->clear();
        cmbInsertField->addItem(T("propInsertField"));
        cmbInsertField->addItems(fields);
        cmbFont->setCurrentFont(QFont(it->FontFamily));
        spnFontSize->setValue(it->FontSize);
        chkBold->setChecked(it->Bold);
        chkItalic->setChecked(it->Italic);
        // With no horizontal flag set the box shows left, and below with no vertical flag it shows
        // top; the item itself is not altered.
        SetCombo(cmbAlign, int(it->Align & Qt::AlignHorizontal_Mask) ? int(it->Align & Qt::AlignHorizontal_Mask)
                                                                    : int(Qt::AlignLeft));
        SetCombo(cmbVAlign, int(it->Align & Qt::AlignVertical_Mask) ? int(it->Align & Qt::AlignVertical_Mask)
                                                                   : int(Qt::AlignTop));
        chkWrap->setChecked(it->WordWrap);
        chkStretch->setChecked(it->Stretch);
        chkFrame->setChecked(it->Frame);
        chkVisible->setChecked(it->Visible);
        spnLineWidth->setValue(it->LineWidth);
        edtFormat->setText(it->DisplayFormat);
        edtPicture->setText(it->FileName);
        SetCombo(cmbBarcode, it->BarcodeType);
        SetCombo(cmbRotation, it->Rotation);
        for (int i = 0; i < 5; ++i)
            chkMatrix[i]->setChecked(it->MatrixStyle & MatrixBits[i]);
        cmbSubreportPage->clear();
        for (const auto &p : m_doc->Report().Pages)
            if (p->IsSubreport)
                cmbSubreportPage->addItem(p->Name);
        // A name that no subreport page has gives -1, which leaves the box empty instead of
        // showing the first page.
        cmbSubreportPage->setCurrentIndex(cmbSubreportPage->findText(it->SubreportPage));
        chkPrintOnParent->setChecked(it->PrintOnParent);
        // The rows that mean something for this kind of object.
        const bool text = it->Kind == TObjectKind::Text, barcode = it->Kind == TObjectKind::Barcode;
        const bool matrix = m_doc->IsDotMatrix();
        // setRowVisible needs the widget that was added to the form. The picture field and the
        // style boxes sit inside a container, hence parentWidget() for those two rows.
        auto show = [this](QWidget *w, bool on) { m_itemForm->setRowVisible(w, on); };
        show(memText, text || barcode);
        show(cmbInsertField, text || barcode);
        // Dot-matrix text takes its look from the printer styles, so the font rows and the style
        // row exclude each other.
        show(cmbFont, text && !matrix);
        show(spnFontSize, text && !matrix);
        show(chkBold, text && !matrix);
        show(chkItalic, text && !matrix);
        show(cmbAlign, text);
        show(cmbVAlign, text);
        show(chkWrap, text);
        show(chkStretch, text);
        show(chkFrame, text);
        show(spnLineWidth, it->Kind == TObjectKind::Line || it->Kind == TObjectKind::Rect || text);
        show(edtFormat, text);
        show(edtPicture->parentWidget(), it->Kind == TObjectKind::Picture);
        show(cmbBarcode, barcode);
        show(cmbRotation, barcode);
        show(chkMatrix[0]->parentWidget(), text && matrix);
        show(cmbSubreportPage, it->Kind == TObjectKind::Subreport);
        show(chkPrintOnParent, it->Kind == TObjectKind::Subreport);
    } else if (TReportBand *b = m_doc->BandAt(sel)) {
        m_stack->setCurrentIndex(2);
        edtBandName->setText(b->Name);
        SetCombo(cmbKind, int(b->BandKind));
        QStringList fields, datasets;
        for (const auto &p : m_doc->Report().Pages)
            CollectFields(p->Bands, fields, datasets);
        cmbDataset->clear();
        // The blank first entry lets the user take the dataset off the band.
        cmbDataset->addItem(QString());
        cmbDataset->addItems(datasets);
        // The box is editable, so the band's name is shown even when it is not among the entries.
        cmbDataset->setCurrentText(b->Dataset);
        spnRows->setValue(b->Rows);
        spnBandHeight->setValue(b->Height / uy);
        chkBandStretch->setChecked(b->Stretch);
        chkBandVisible->setChecked(b->Visible);
        edtCondition->setText(b->Condition);
        QStringList links;
        for (auto it = b->Filter.begin(); it != b->Filter.end(); ++it)
            links << it.key() + QStringLiteral(" = ") + it.value();
        // Sorted so that the lines keep the same order whatever order the container gives them in.
        links.sort();
        lblFilter->setText(links.join(QLatin1Char('\n')));
        m_bandForm->setRowVisible(edtCondition, b->BandKind == TBandKind::GroupHeader);
        m_bandForm->setRowVisible(lblFilter, !b->Filter.isEmpty());
    } else if (TReportPage *p = m_doc->PageAt(sel.IsNone() ? TDesignPath{m_doc->CurrentPage(), {}, -1} : sel)) {
        m_stack->setCurrentIndex(1);
        edtPageName->setText(p->Name);
        cmbPaper->clear();
        cmbPaper->addItem(QStringLiteral("A4"), 9);
        cmbPaper->addItem(QStringLiteral("A5"), 11);
        cmbPaper->addItem(T("paperCustom"), 256);
        // A size code outside the three entries gets an entry of its own with its number, so the
        // page's paper is shown as it is and not as a blank.
        if (cmbPaper->findData(p->PaperSize) < 0)
            cmbPaper->addItem(T("paperOther").arg(p->PaperSize), p->PaperSize);
        SetCombo(cmbPaper, p->PaperSize);
        spnPageWidth->setValue(p->Width / ux);
        spnPageHeight->setValue(p->Height / uy);
        // A4 and A5 have set sides, so their width and height can be read but not typed; other
        // sizes stay open to editing.
        const bool fixed = p->PaperSize == 9 || p->PaperSize == 11;
        spnPageWidth->setEnabled(!fixed);
        spnPageHeight->setEnabled(!fixed);
        cmbOrientation->setCurrentIndex(p->Landscape ? 1 : 0);
        spnMargin[0]->setValue(p->MarginLeft / ux);
        spnMargin[1]->setValue(p->MarginTop / uy);
        spnMargin[2]->setValue(p->MarginRight / ux);
        spnMargin[3]->setValue(p->MarginBottom / uy);
    } else {
        m_stack->setCurrentIndex(0);
    }
    m_updating = false;
}
