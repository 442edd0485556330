/*
 * Implements the combo box as a message-driven control over a QComboBox subclass. The public
 * methods pack their arguments into CB_ messages, and DefWindowProc carries them out on the
 * widget, so a derived class can intercept them. User actions travel the other way: Qt signals and
 * overridden events become CBN_ notifications to the parent, while a counter silences index
 * changes made by the program. Each item keeps its original bytes and a data value beside the text
 * Qt shows. Owner-drawn lists send measure, compare, draw and delete requests through the shared
 * ctl helpers.
 */
#include "platform/ui/ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>
#include <cstring>
#include <limits>

IMPLEMENT_DYNCREATE(CComboBox, CWnd)

namespace {

// Roles above Qt::UserRole do not collide with Qt's own, such as the display text that insertItem
// fills. The bytes are stored separately so that reading an item back does not depend on
// converting its Unicode text.
constexpr int kTextRole = Qt::UserRole + 1; // the item's text as given (QByteArray)
constexpr int kDataRole = Qt::UserRole + 2; // the item data (qulonglong)

// The window handle is the widget's address itself, so no lookup is needed in either direction.
HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }
QString ToQt(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }

// The combo box and what it keeps beside its items.
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;

    // A count rather than a flag because quiet sections nest: InsertAt raises it to 1,
    // SetCurrentQuietly inside it to 2, and notifications must still be off when it drops back to
    // 1.
    int quiet = 0;        // the program is changing the selection: no notification
    bool dropped = false; // the list is shown
    // Works together with shownEdit: while the field still shows that text, ReadText returns these
    // bytes instead of converting the display text back.
    CString rawEdit;      // the edit text as the program last set it
    bool coloured = false; // the parent's colours are applied
    QString shownEdit;    // and as the edit field then showed it

    CString Text(int row) const { return CString::FromAnsi(itemData(row, kTextRole).toByteArray().toStdString()); }
    UINT_PTR Data(int row) const { return static_cast<UINT_PTR>(itemData(row, kDataRole).toULongLong()); }
    // Accepts rows 0 to count() - 1, so -1 is refused, and an empty box refuses every index.
    bool Valid(WPARAM index) const { return ctl::IndexOf(index) >= 0 && ctl::IndexOf(index) < count(); }

    // Changes the current item without notifying; the edit text follows the item.
    void SetCurrentQuietly(int row)
    {
        ++quiet;
        setCurrentIndex(row);
        --quiet;
    }

    void showPopup() override
    {
        // Sent before the list appears, so a handler can still fill or change the items that are
        // about to be shown.
        ctl::Notify(HandleOf(this), CBN_DROPDOWN);
        dropped = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // The hide call can come when no list is shown; the flag limits CBN_CLOSEUP to one per
        // opening. It is cleared before the notification so that a handler asking for the dropped
        // state gets FALSE.
        if (dropped) {
            dropped = false;
            ctl::Notify(HandleOf(this), CBN_CLOSEUP);
        }
    }

    bool OwnerDraw() const { return ctl::StyleOf(HandleOf(const_cast<ComboWidget*>(this))) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }

protected:
    // An owner-drawn list without an edit field has its owner draw the current
    // item in the field; the frame and the arrow stay the style's.
    void paintEvent(QPaintEvent* event) override
    {
        // The parent may choose the colours: as an edit with an edit field,
        // else as a list box (WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX).
        if (isEditable()) {
            // The edit field shows the box's colours.
            if (ctl::ApplyParentColours(this, WM_CTLCOLOREDIT, QPalette::Base, QPalette::Text, coloured) && lineEdit())
                lineEdit()->setPalette(coloured ? palette() : QPalette());
        } else
            ctl::ApplyParentColours(this, WM_CTLCOLORLISTBOX, QPalette::Button, QPalette::ButtonText, coloured);
        if (!OwnerDraw() || isEditable())
            return QComboBox::paintEvent(event);
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // With text and icon removed, the style paints just the frame and arrow, and the owner's
        // drawing is not laid over a second copy of the item.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Tells the owner that this is the field and not a row of the list; OwnerDrawnItems::paint
        // leaves this bit out.
        UINT state = ODS_COMBOBOXEDIT;
        if (hasFocus())
            state |= ODS_SELECTED | ODS_FOCUS;
        if (!isEnabled())
            state |= ODS_DISABLED;
        const int row = currentIndex();
        // Keeps the owner's drawing inside the field, away from the frame and the arrow.
        painter.setClipRect(field);
        // With nothing selected the row is -1, which the owner receives as item 0xFFFFFFFF with
        // data 0. The rectangle's right edge is computed from the width because RECT excludes its
        // right edge while QRect::right() includes it: left 2 and width 90 give 92, not 91.
        ctl::DrawOwnerItem(CWnd::FromHandle(HandleOf(this)), painter, RECT{0, 0, width(), height()}, ODT_COMBOBOX,
                           static_cast<UINT>(row), ODA_DRAWENTIRE, state,
                           RECT{field.left(), field.top(), field.left() + field.width(), field.top() + field.height()},
                           row >= 0 ? Data(row) : 0);
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QComboBox::focusInEvent(e);
        // Opening or closing the drop-down list also moves the focus. Those moves are filtered out
        // here and in focusOutEvent, so the parent does not hear that the control lost focus when
        // its own list opened.
        if (e->reason() != Qt::PopupFocusReason)
            ctl::Notify(HandleOf(this), CBN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QComboBox::focusOutEvent(e);
        if (e->reason() != Qt::PopupFocusReason)
            ctl::Notify(HandleOf(this), CBN_KILLFOCUS);
    }
};

// Null when there is no widget or it is of another type; the callers that can meet this fall back
// to CWnd's behaviour or do nothing.
ComboWidget* ComboOf(QWidget* widget) { return dynamic_cast<ComboWidget*>(widget); }

// Owner-drawn items are measured in the font their DC draws with.
int OwnerItemHeight(CWnd* box, const QWidget* combo)
{
    // Falls back to the widget's own font when no usable height comes back, so the owner is
    // offered a positive starting value to keep or change.
    const int height = ctl::ItemFontHeight(box);
    return height > 0 ? height : combo->fontMetrics().height();
}

// The items of an owner-drawn list, drawn by the owner.
class OwnerDrawnItems : public QStyledItemDelegate {
public:
    // The combo box is also the Qt parent, so the delegate is deleted with it and m_combo stays
    // valid for as long as the delegate lives.
    explicit OwnerDrawnItems(ComboWidget* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // InsertAt stores a size for items of a CBS_OWNERDRAWVARIABLE list; an item without one
        // gets the size the base delegate works out.
        const QVariant measured = index.data(Qt::SizeHintRole);
        return measured.isValid() ? measured.toSize() : QStyledItemDelegate::sizeHint(option, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        UINT state = 0;
        if (option.state & QStyle::State_Selected)
            state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus)
            state |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled))
            state |= ODS_DISABLED;
        const QRect r = option.rect;
        // The dimensions passed on must be those of the surface being painted, which is the list's
        // viewport and not the combo box.
        const QWidget* device = option.widget ? option.widget : m_combo->view()->viewport();
        ctl::DrawOwnerItem(CWnd::FromHandle(HandleOf(m_combo)), *painter, RECT{0, 0, device->width(), device->height()},
                           ODT_COMBOBOX, static_cast<UINT>(index.row()), ODA_DRAWENTIRE, state,
                           RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                           static_cast<UINT_PTR>(index.data(kDataRole).toULongLong()));
    }

private:
    ComboWidget* m_combo;
};

// The name must match the one Create passes to CreateEx, since it is how the factory is found. The
// comma expression gives the constant a value, so the registration runs during static
// initialization.
[[maybe_unused]] const bool registered =
    (RegisterWindowClass("COMBOBOX", [] { return static_cast<CWnd*>(new CComboBox); }), true);

} // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, "COMBOBOX", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CComboBox::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* combo = new ComboWidget(parent);
    // CBS_SIMPLE keeps its list shown in the original; here it drops down like CBS_DROPDOWN.
    const DWORD type = cs.style & CBS_DROPDOWNLIST;
    // CBS_DROPDOWNLIST (3) covers both type bits, so the mask yields 1 for CBS_SIMPLE, 2 for
    // CBS_DROPDOWN and 3 for a drop-down list. The first two get an edit field, and the rest of
    // the code tells the kinds apart by whether lineEdit() is null.
    if (type == CBS_DROPDOWN || type == CBS_SIMPLE) {
        combo->setEditable(true);
        // Otherwise Qt would add typed text to the list on Enter and complete it while typing,
        // changing items and text without a message from the program.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        // Lifts Qt's default length limit; CB_LIMITTEXT can set one later.
        combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    }
    // The height of a combo box's window is the height of its dropped list;
    // the box itself keeps the height of its field.
    combo->setMaxVisibleItems(std::max(1, cs.cy / std::max(1, combo->fontMetrics().height()) - 1));
    combo->setFixedHeight(combo->sizeHint().height());
    return combo;
}

// Every connection uses the widget as its context object, so the handlers are dropped when it is
// destroyed.
void CComboBox::ConnectWidget()
{
    ComboWidget* combo = ComboOf(m_pWidget);
    if (!combo)
        return;
    const HWND hWnd = m_hWnd;
    // Fires for changes made by keyboard, wheel or list. Program changes raise `quiet` first, so
    // CB_SETCURSEL and its relatives do not produce CBN_SELCHANGE.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo, hWnd] {
        if (!combo->quiet)
            ctl::Notify(hWnd, CBN_SELCHANGE);
    });
    // Qt emits this for a user's choice, including when the item chosen is already current and no
    // index change is reported.
    QObject::connect(combo, &QComboBox::activated, combo, [combo, hWnd] {
        if (!combo->quiet)
            ctl::Notify(hWnd, CBN_SELENDOK);
    });
    // Qt emits textEdited for typing but not for setText, so no check of `quiet` is needed. A
    // drop-down list has no edit field and skips this.
    if (QLineEdit* edit = combo->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, combo, [hWnd] {
            ctl::Notify(hWnd, CBN_EDITUPDATE);
            ctl::Notify(hWnd, CBN_EDITCHANGE);
        });
    // A fixed owner-drawn list asks its owner for the height of its items once.
    if (GetStyle() & CBS_OWNERDRAWFIXED) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_COMBOBOX;
        measure.CtlID = m_nID;
        measure.itemWidth = static_cast<UINT>(combo->width());
        measure.itemHeight = static_cast<UINT>(OwnerItemHeight(this, combo));
        ctl::SendOwnerItemMessage(this, WM_MEASUREITEM, &measure);
    }
    // Both owner-drawn kinds share the delegate. For the list rows it takes over from Qt's
    // drawing, while ComboWidget::paintEvent handles the closed field.
    if (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        combo->setItemDelegate(new OwnerDrawnItems(combo));
}

// False just for an owner-drawn box without CBS_HASSTRINGS. In that case the LPARAM of the add,
// insert and find messages is the item's data value itself, not a pointer to text, and must not be
// dereferenced.
BOOL CComboBox::HasStrings() const
{
    const DWORD style = GetStyle();
    return !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS);
}

// Shared by CB_ADDSTRING and CB_INSERTSTRING, which must pass a row from 0 to count. The selection
// state and the edit text are saved before the insertion and put back after it, since adding to
// the list must not look like a choice.
int CComboBox::InsertAt(int index, LPARAM item)
{
    ComboWidget* combo = ComboOf(m_pWidget);
    CString text;
    if (HasStrings())
        text = CString::FromAnsi(item ? reinterpret_cast<const char*>(item) : "");
    // Qt makes the first item of an empty box current; the original selects nothing.
    const int current = combo->currentIndex();
    const QString edit = combo->lineEdit() ? combo->lineEdit()->text() : QString();
    ++combo->quiet;
    combo->insertItem(index, ToQt(text));
    combo->setItemData(index, QByteArray::fromStdString(text.Bytes()), kTextRole);
    // A string item starts with data 0 until CB_SETITEMDATA gives it a value; an item without
    // strings has its value from the start.
    combo->setItemData(index, static_cast<qulonglong>(HasStrings() ? 0 : item), kDataRole);
    if (current == -1 && combo->currentIndex() != -1)
        combo->SetCurrentQuietly(-1);
    // Set just when it differs, because setText would move the user's cursor even if the text were
    // the same.
    if (combo->lineEdit() && combo->lineEdit()->text() != edit)
        combo->lineEdit()->setText(edit);
    --combo->quiet;
    // Each item of a variable list is measured on its own. This comes after the insertion because
    // the answer is stored on the item's row, where OwnerDrawnItems::sizeHint finds it.
    if (GetStyle() & CBS_OWNERDRAWVARIABLE) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_COMBOBOX;
        measure.CtlID = m_nID;
        measure.itemID = static_cast<UINT>(index);
        measure.itemWidth = static_cast<UINT>(combo->width());
        measure.itemHeight = static_cast<UINT>(OwnerItemHeight(this, combo));
        measure.itemData = static_cast<UINT_PTR>(item);
        ctl::SendOwnerItemMessage(this, WM_MEASUREITEM, &measure);
        combo->setItemData(index, QSize(static_cast<int>(measure.itemWidth), static_cast<int>(measure.itemHeight)),
                           Qt::SizeHintRole);
    }
    return index;
}

// WM_DELETEITEM goes to the owner for every removed item that carries data.
void CComboBox::SendDeleteItem(int index)
{
    // Must run while the row still exists, because the data is read from it. A value of 0 counts
    // as no data, so plain string items pass without a message.
    const UINT_PTR data = ComboOf(m_pWidget)->Data(index);
    if (!data)
        return;
    DELETEITEMSTRUCT item;
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = m_nID;
    item.itemID = static_cast<UINT>(index);
    item.hwndItem = m_hWnd;
    item.itemData = data;
    ctl::SendOwnerItemMessage(this, WM_DELETEITEM, &item);
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboWidget* combo = ComboOf(m_pWidget);
    if (!combo)
        return CWnd::DefWindowProc(message, wParam, lParam);
    const DWORD style = GetStyle();
    // Count and index are taken once, before any case runs; cases that remove items ask the widget
    // again for the new count.
    const int count = combo->count();
    const auto index = ctl::IndexOf(wParam);
    QLineEdit* edit = combo->lineEdit();
    // Asks the owner to compare the item in lParam, which has no row yet and so goes in as number
    // -1, with the existing row i. The result is read as "new against existing", the same
    // direction as the CompareNoCase call used for strings.
    const auto compareWith = [&](int i) {
        COMPAREITEMSTRUCT compare;
        compare.CtlType = ODT_COMBOBOX;
        compare.CtlID = m_nID;
        compare.hwndItem = m_hWnd;
        compare.itemID1 = static_cast<UINT>(-1);
        compare.itemData1 = static_cast<UINT_PTR>(lParam);
        compare.itemID2 = static_cast<UINT>(i);
        compare.itemData2 = combo->Data(i);
        return static_cast<int>(ctl::SendOwnerItemMessage(this, WM_COMPAREITEM, &compare));
    };
    // A null pointer is read as empty text, so these messages accept null.
    const auto textParam = [&] { return CString::FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : ""); };
    // The find rules: prefix or whole text without case; items without
    // strings compare through CompareItem when sorted, by their data otherwise.
    const auto find = [&](bool exact) {
        // The wanted text is converted once, outside the loop over the items. For items without
        // strings `exact` has no effect, so both find messages behave alike there.
        const CString wanted = HasStrings() ? textParam() : CString();
        return ctl::FindFrom(count, wParam, [&](int i) {
            if (HasStrings())
                return exact ? combo->Text(i).CompareNoCase(wanted) == 0
                             : ctl::StartsWithNoCase(combo->Text(i), wanted);
            if (!(style & CBS_SORT))
                return combo->Data(i) == static_cast<UINT_PTR>(lParam);
            return compareWith(i) == 0;
        });
    };
    switch (message) {
    case CB_ADDSTRING: {
        if (!(style & CBS_SORT))
            return InsertAt(count, lParam);
        const CString text = HasStrings() ? textParam() : CString();
        // The callback reports how the new item compares with row i. This presumes that the rows
        // are already in order; CB_INSERTSTRING ignores CBS_SORT and can put an item anywhere.
        return InsertAt(ctl::SortedInsertIndex(count, [&](int i) {
                            return HasStrings() ? text.CompareNoCase(combo->Text(i)) : compareWith(i);
                        }),
                        lParam);
    }
    case CB_INSERTSTRING:
        // With 3 items, -1 and 3 both append at row 3, while 4 and -2 are refused.
        if (index < -1 || index > count)
            return CB_ERR;
        return InsertAt(index == -1 ? count : index, lParam);
    case CB_DELETESTRING: {
        if (!combo->Valid(wParam))
            return CB_ERR;
        // The owner is told first, while the item's data can still be read.
        SendDeleteItem(index);
        // Recorded before the removal, since Qt makes a neighbouring item current when the current
        // one goes, and that would hide the fact that the selection was lost.
        const bool wasCurrent = combo->currentIndex() == index;
        const QString text = edit ? edit->text() : QString();
        ++combo->quiet;
        combo->removeItem(index);
        // The selection goes with the item; the edit field keeps its text.
        if (wasCurrent)
            combo->SetCurrentQuietly(-1);
        if (edit && edit->text() != text)
            edit->setText(text);
        --combo->quiet;
        // Answers how many items remain, not the row that was removed.
        return combo->count();
    }
    case CB_RESETCONTENT:
        // All owners' data is announced before anything is cleared, so each row number in the
        // messages is still the one the item had.
        for (int i = 0; i < count; ++i)
            SendDeleteItem(i);
        ++combo->quiet;
        combo->clear();
        if (edit)
            edit->clear();
        --combo->quiet;
        return 0;
    case CB_GETCOUNT:
        return count;
    case CB_GETCURSEL:
        // Qt's -1 for "no current item" equals CB_ERR, so it can be passed on unchanged.
        return combo->currentIndex();
    case CB_SETCURSEL:
        // Passing -1 is the usual way to clear the selection. It does so and still answers CB_ERR,
        // so that answer does not mean nothing happened.
        if (!combo->Valid(wParam)) {
            combo->SetCurrentQuietly(-1);
            return CB_ERR;
        }
        combo->SetCurrentQuietly(index);
        return index;
    case CB_GETLBTEXT: {
        if (!combo->Valid(wParam) || !lParam)
            return CB_ERR;
        // The buffer's size is not known here. The caller must have room for the length from
        // CB_GETLBTEXTLEN plus the NUL, or for one UINT_PTR when the items have no strings.
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!HasStrings()) {
            const UINT_PTR data = combo->Data(index);
            std::memcpy(buffer, &data, sizeof data);
            return sizeof data;
        }
        const CString text = combo->Text(index);
        // The NUL is copied but not counted: "abc" writes 4 bytes and answers 3.
        std::memcpy(buffer, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
        return text.GetLength();
    }
    case CB_GETLBTEXTLEN:
        if (!combo->Valid(wParam))
            return CB_ERR;
        // Counts the stored bytes, not the characters shown. For items without strings it matches
        // the size that CB_GETLBTEXT writes.
        return HasStrings() ? combo->Text(index).GetLength() : static_cast<int>(sizeof(UINT_PTR));
    case CB_GETITEMDATA:
        return combo->Valid(wParam) ? static_cast<LRESULT>(combo->Data(index)) : LRESULT{CB_ERR};
    case CB_SETITEMDATA:
        if (!combo->Valid(wParam))
            return CB_ERR;
        // The old value is replaced without a WM_DELETEITEM. For items without strings this value
        // is the item itself, so finding and reading use the new one from then on.
        combo->setItemData(index, static_cast<qulonglong>(lParam), kDataRole);
        return TRUE;
    case CB_FINDSTRING:
        return find(false);
    case CB_FINDSTRINGEXACT:
        return find(true);
    case CB_SELECTSTRING: {
        // Matches by prefix for strings. When nothing matches, the selection is left as it was.
        const int found = find(false);
        if (found >= 0)
            combo->SetCurrentQuietly(found);
        return found;
    }
    case CB_LIMITTEXT:
        // Zero means no limit. Larger values are capped because Qt takes an int.
        if (edit)
            edit->setMaxLength(wParam ? static_cast<int>(std::min<WPARAM>(wParam, std::numeric_limits<int>::max()))
                                      : std::numeric_limits<int>::max());
        return TRUE;
    case CB_GETEDITSEL: {
        if (!edit)
            return CB_ERR;
        // Without a selection both ends are the cursor position, so start equals end.
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
        // Either pointer may be null. The two full values go out this way, while the return value
        // has 16 bits for each: 2 and 5 give 0x00050002.
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case CB_SETEDITSEL: {
        if (!edit)
            return CB_ERR;
        // The cast through SHORT restores the sign: -1 was packed as 0xFFFF and becomes -1 again
        // here.
        const int start = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        int end = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        const int length = static_cast<int>(edit->text().size());
        if (start < 0) {
            edit->deselect();
            return TRUE;
        }
        // A negative end means up to the end of the text. In a text of 10 characters, 2 and -1
        // become setSelection(2, 8), while 12 and 20 are both brought down to 10 and select
        // nothing.
        end = end < 0 ? length : std::min(end, length);
        edit->setSelection(std::min(start, length), end - std::min(start, length));
        return TRUE;
    }
    case CB_SHOWDROPDOWN:
        // Acts on a change of state alone, so repeating the request does not send CBN_DROPDOWN or
        // CBN_CLOSEUP again.
        if (wParam && !combo->dropped)
            combo->showPopup();
        else if (!wParam && combo->dropped)
            combo->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return combo->dropped;
    case WM_SETTEXT:
        // A drop-down list has no edit field to take the text.
        if (!edit)
            return CB_ERR;
        return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_DESTROY:
        // Runs before the base class handles the message, while the items and their data are still
        // in the widget.
        for (int i = 0; i < count; ++i)
            SendDeleteItem(i);
        return CWnd::DefWindowProc(message, wParam, lParam);
    case OCM_DRAWITEM:
        // The OCM_ messages bring owner-draw requests back to the control, where they end in its
        // own DrawItem, MeasureItem, CompareItem and DeleteItem methods.
        ctl::ReflectedFlag() = true;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case OCM_MEASUREITEM:
        ctl::ReflectedFlag() = true;
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case OCM_COMPAREITEM:
        ctl::ReflectedFlag() = true;
        return CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
    case OCM_DELETEITEM:
        ctl::ReflectedFlag() = true;
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CComboBox::ApplyText(const CString& text)
{
    ComboWidget* combo = ComboOf(m_pWidget);
    if (!combo)
        return CWnd::ApplyText(text);
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return;
    // Keeps index notifications silent while the field changes. Setting the text does not by
    // itself select a matching item.
    ++combo->quiet;
    edit->setText(ToQt(text));
    --combo->quiet;
    combo->rawEdit = text;
    // Read back from the field instead of reusing the converted text, because the field may alter
    // or shorten what it is given, and ReadText compares against what is really there.
    combo->shownEdit = edit->text();
}

CString CComboBox::ReadText() const
{
    const ComboWidget* combo = ComboOf(m_pWidget);
    if (!combo)
        return CWnd::ReadText();
    const int current = combo->currentIndex();
    const QLineEdit* edit = combo->lineEdit();
    // A drop-down list has no text of its own: it answers the selected item's text, or an empty
    // string when nothing is selected or the items have no strings.
    if (!edit)
        return current >= 0 && HasStrings() ? combo->Text(current) : CString();
    const QString text = edit->text();
    // The sources are tried from most to least exact: the bytes last set by the program, then the
    // bytes of the selected item if the field shows its text, and finally a conversion of what the
    // user typed.
    if (text == combo->shownEdit)
        return combo->rawEdit;
    if (current >= 0 && HasStrings() && combo->itemText(current) == text)
        return combo->Text(current);
    return CString::FromUtf8(text.toUtf8().toStdString());
}

// Member functions send the messages, so that a derived class's map sees them.

LPARAM CComboBox::ItemParam(LPCTSTR item, CString& bytes) const
{
    // Without strings the pointer is passed on as a plain value, since it is the item's data. With
    // strings the result points into `bytes`, so the caller's CString must stay alive until the
    // message has been handled.
    if (!HasStrings())
        return reinterpret_cast<LPARAM>(item);
    bytes = CString(item);
    return reinterpret_cast<LPARAM>(bytes.GetString());
}

using ctl::IndexParam;
using ctl::Query;

int CComboBox::GetCount() const { return Query(this, CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return Query(this, CB_GETCURSEL); }
// IndexParam carries a signed index in the WPARAM and ctl::IndexOf recovers it, so -1 reaches
// DefWindowProc as -1.
int CComboBox::SetCurSel(int select) { return Query(this, CB_SETCURSEL, IndexParam(select)); }

int CComboBox::GetLBText(int index, LPTSTR buffer) const
{
    return Query(this, CB_GETLBTEXT, IndexParam(index), reinterpret_cast<LPARAM>(buffer));
}

void CComboBox::GetLBText(int index, CString& text) const
{
    // The length is asked first to size the buffer, with one byte more for the NUL. It is also
    // given to ReleaseBuffer, because the bytes of an item without strings may contain zeros and
    // cannot be measured by searching for one.
    const int length = GetLBTextLen(index);
    if (length == CB_ERR) {
        text.Empty();
        return;
    }
    GetLBText(index, text.GetBuffer(length + 1));
    text.ReleaseBuffer(length);
}

int CComboBox::GetLBTextLen(int index) const { return Query(this, CB_GETLBTEXTLEN, IndexParam(index)); }

DWORD_PTR CComboBox::GetItemData(int index) const
{
    // Sent directly and returned at full pointer width, because GetItemDataPtr turns the value
    // back into a pointer.
    return static_cast<DWORD_PTR>(const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMDATA, IndexParam(index)));
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return Query(this, CB_SETITEMDATA, IndexParam(index), static_cast<LPARAM>(data));
}

void* CComboBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CComboBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

int CComboBox::AddString(LPCTSTR item)
{
    // Gives the converted text a place to live until Query returns; the other methods that take an
    // item string do the same.
    CString bytes;
    return Query(this, CB_ADDSTRING, 0, ItemParam(item, bytes));
}

int CComboBox::InsertString(int index, LPCTSTR item)
{
    CString bytes;
    return Query(this, CB_INSERTSTRING, IndexParam(index), ItemParam(item, bytes));
}

int CComboBox::DeleteString(UINT index) { return Query(this, CB_DELETESTRING, index); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

int CComboBox::FindString(int startAfter, LPCTSTR item) const
{
    CString bytes;
    return Query(this, CB_FINDSTRING, IndexParam(startAfter), ItemParam(item, bytes));
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR item) const
{
    CString bytes;
    return Query(this, CB_FINDSTRINGEXACT, IndexParam(startAfter), ItemParam(item, bytes));
}

int CComboBox::SelectString(int startAfter, LPCTSTR item)
{
    CString bytes;
    return Query(this, CB_SELECTSTRING, IndexParam(startAfter), ItemParam(item, bytes));
}

BOOL CComboBox::LimitText(int maxChars) { return Query(this, CB_LIMITTEXT, IndexParam(maxChars)); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(Query(this, CB_GETEDITSEL)); }

BOOL CComboBox::SetEditSel(int start, int end)
{
    // Both positions are cut to 16 bits to fit one LPARAM, so -1 travels as 0xFFFF and
    // CB_SETEDITSEL turns it back.
    return Query(this, CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
}

void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return Query(this, CB_GETDROPPEDSTATE); }
