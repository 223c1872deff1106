/*
 * Walks a window's widget tree and describes, as text, places where the layout does not fit:
 * labels, buttons and combo boxes with less room than their text needs, children that run past
 * their parent, and siblings that overlap. layoutFaults starts checkWidget at the window, which
 * checks the widget's own text, then its visible children, and calls itself for each. The faults
 * gather in one list passed down by reference, so an empty result means that none was found. Sizes
 * are read as they stand, so the window must have been laid out first.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>

namespace talqo::test {
namespace {

// Gives for example "QLabel 'note'", or '?' for a widget without an object name, so that a fault
// can be traced to its widget.
QString nameOf(const QWidget* widget)
{
    const QString name = widget->objectName();
    return QStringLiteral("%1 '%2'").arg(
        QString::fromLatin1(widget->metaObject()->className()), name.isEmpty() ? QStringLiteral("?") : name);
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// Widgets whose children are their own business (a combo box's line, a scroll area's bars).
bool composite(const QWidget* widget)
{
    // qobject_cast also accepts subclasses, so derived lists, text areas and spin boxes count as
    // well.
    return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QProgressBar*>(widget);
}

// The room a label's text needs; a rich text label is measured as it lays its text out.
QSize labelText(const QLabel* label)
{
    // Automatic labels are judged by the same Qt function that guesses the format from the text.
    // Measured as plain text, the tags themselves would count as width.
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        // The default document margin would add space that the label does not use and report
        // faults that are not there.
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        return document.size().toSize();
    }
    return label->fontMetrics().size(0, label->text());
}

void checkLabel(const QLabel* label, QStringList& faults)
{
    if (label->text().isEmpty())
        return;
    // A label's own margin lies inside its contents rectangle on each side: 100 px with a margin
    // of 4 leaves 92.
    const QRect room
        = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->wordWrap()) {
        // Wrapped text adapts to the width, so only the height can run short; it is asked for at
        // the label's present width.
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            faults << QStringLiteral("%1: wrapped text needs %2 px high, has %3")
                          .arg(nameOf(label))
                          .arg(needed)
                          .arg(label->height());
        return;
    }
    const QSize needed = labelText(label);
    if (needed.width() > room.width() || needed.height() > room.height())
        faults
            << QStringLiteral("%1: text needs %2, has %3").arg(nameOf(label), sizeText(needed), sizeText(room.size()));
}

void checkButton(const QAbstractButton* button, QStringList& faults)
{
    if (button->text().isEmpty())
        return;
    // initFrom fills in only the general state, such as rectangle, font metrics and direction. The
    // text and icon have to be set by hand, since the style may use them to work out the
    // rectangle.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The element decides which room is measured: check boxes and radio buttons lose some to their
    // indicator, while other buttons are treated as push buttons.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    QRect room = button->style()->subElementRect(element, &option, button);
    if (element == QStyle::SE_PushButtonContents) {
        // The bevel's own text margin, as the style draws it.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
        // Half the style's margin comes off each side: a margin of 8 takes 4 px on the left and 4
        // on the right.
        room.adjust(margin, 0, -margin, 0);
    }
    // With this flag the & that marks a shortcut letter is not counted, as it is not drawn.
    QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    // An icon takes its width plus 4 px of spacing: a 16 px icon adds 20. Its height is not
    // compared.
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    if (needed.width() > room.width() || needed.height() > room.height())
        faults << QStringLiteral("%1: text '%2' needs %3, has %4")
                      .arg(nameOf(button), button->text(), sizeText(needed), sizeText(room.size()));
}

void checkCombo(const QComboBox* combo, QStringList& faults)
{
    if (combo->currentText().isEmpty())
        return;
    // A list of long lines (the model catalogue) is shown cut on purpose when
    // closed, each line whole in its tooltip and in the opened list.
    if (combo->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon
        && combo->itemData(combo->currentIndex(), Qt::ToolTipRole).toString() == combo->currentText())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.currentText = combo->currentText();
    // Only the edit field counts, without the arrow and the frame. The text measured is the
    // current item; longer items further down the list are not checked.
    const QRect room
        = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QSize needed = combo->fontMetrics().size(0, combo->currentText());
    if (needed.width() > room.width() || needed.height() > room.height())
        faults << QStringLiteral("%1: item '%2' needs %3, has %4")
                      .arg(nameOf(combo), combo->currentText(), sizeText(needed), sizeText(room.size()));
}

void checkWidget(const QWidget* widget, QStringList& faults)
{
    // A label that shows a picture has no text to measure, but its place among its siblings is
    // still checked by the parent's loop.
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->pixmap().isNull())
        checkLabel(label, faults);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        checkButton(button, faults);
    else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        checkCombo(combo, faults);

    // This comes after the text checks, so a combo box still has its own text measured before its
    // inner widgets are passed over.
    if (composite(widget))
        return;
    QList<const QWidget*> shown;
    for (const QObject* object : widget->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        // Child windows have their own place on the screen, so their geometry means nothing here.
        // isVisibleTo leaves out what was hidden explicitly, but does not require the window
        // itself to be on screen.
        if (!child || child->isWindow() || !child->isVisibleTo(widget))
            continue;
        // A child's geometry is in its parent's coordinates, the same ones rect() uses, so the two
        // compare directly.
        if (!widget->rect().contains(child->geometry()))
            faults << QStringLiteral("%1 runs past %2").arg(nameOf(child), nameOf(widget));
        // Each child is compared only with the visible ones before it, so a pair is reported once.
        // Widgets that merely touch do not intersect: one covering columns 0 to 9 and the next
        // starting at 10 is no fault.
        for (const QWidget* sibling : shown) {
            if (sibling->geometry().intersects(child->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(nameOf(child), nameOf(sibling));
        }
        shown.append(child);
        checkWidget(child, faults);
    }
}

} // namespace

QStringList layoutFaults(const QWidget* window)
{
    QStringList faults;
    checkWidget(window, faults);
    return faults;
}

} // namespace talqo::test
