#pragma once
// Drives dialogs and message boxes without a user, for tests: an action runs
// when a dialog of a given template appears (set controls by id, press a
// button), message boxes and common dialogs (file, colour, font, folder, print) are
// answered, and every dialog and text shown is recorded. A dialog that nobody answers is cancelled, and one that is still
// open after its action is ended with IDABORT, so a test never hangs.
// Static functions give windows input as the window system would (mouse,
// keys, dropped files), let events through until something happened, and
// read what windows and bitmaps show.

#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WindowDC.h"

class CBitmap;
class CPropertySheet;
class CPropertyPage;

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CUiTestDriver {
public:
    CUiTestDriver();
    ~CUiTestDriver();
    CUiTestDriver(const CUiTestDriver&) = delete;
    CUiTestDriver& operator=(const CUiTestDriver&) = delete;

    // Queues an action for the next dialog of that template.
    void OnDialog(UINT templateId, std::function<void(CDialog&)> action);
    // Queues an action for the next property sheet that holds a page of that
    // template (a sheet nobody answers is cancelled, as a dialog is).
    void OnPropertySheet(UINT pageTemplateId, std::function<void(CPropertySheet&)> action);
    // Brings the sheet's page of that template to the front (as a click on its
    // tab) and returns it; null when the sheet has none or the active page refuses.
    static CPropertyPage* ShowPage(CPropertySheet& sheet, UINT templateId);
    // How message boxes are answered (by default: their default button).
    void AnswerMessageBoxes(std::function<int(const MessageBoxRequest&)> answer);

    // How file, colour, font, folder and print dialogs are answered (by default: cancelled).
    void AnswerCommonDialogs(CCommonDialogHook answer);

    const std::vector<MessageBoxRequest>& MessageBoxes() const { return m_boxes.MessageBoxes(); }
    const std::vector<CommonDialogRequest>& CommonDialogs() const { return m_common; }
    // Template ids of the dialogs shown; a property sheet by the template of its active page.
    const std::vector<UINT>& DialogsShown() const { return m_dialogs; }

    // Presses the button `id` of a window (BM_CLICK).
    static void Click(CWnd& window, UINT id);
    // Lets the time of every timer of the window run out now: each gets its
    // WM_TIMER, as from the event loop. Answers how many did.
    static int ElapseTimers(CWnd& window);
    // Saves what the screen holds of the window (as ScreenPicture) as a PNG;
    // FALSE when it cannot.
    static BOOL SaveImage(CWnd& window, const std::string& path);

    // A picture as tests read it: rows from the top, pixels from the left.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<COLORREF> pixels;
        // CLR_INVALID outside the picture.
        COLORREF Pixel(int x, int y) const
        {
            if (x < 0 || y < 0 || x >= width || y >= height)
                return CLR_INVALID;
            return pixels[static_cast<size_t>(y) * width + x];
        }
        CSize Size() const { return CSize(width, height); }
        BOOL IsEmpty() const { return pixels.empty(); }
        bool operator==(const Picture&) const = default;
    };
    // What the screen holds of the window, its non-client area included, as
    // the user sees it: the pixels its top-level window keeps, cut to the
    // window, once the waiting events and repaints have gone through, once:
    // a repaint that a paint asks for comes with the next look. A part
    // that nobody invalidated keeps what was painted there before. Empty
    // without a window or while it is hidden.
    static Picture ScreenPicture(CWnd& window);
    // The window painted afresh this moment, every part of it (the kept
    // pixels of windows that paint themselves included), without changing
    // what the screen holds. Only to check the screen against it
    // (ScreenIsUpToDate): a picture test compares ScreenPicture.
    static Picture FreshRender(CWnd& window);
    // Whether the screen holds of the window what a fresh render gives: FALSE
    // when some change was not invalidated; `why` tells where they differ.
    static BOOL ScreenIsUpToDate(CWnd& window, std::string* why = nullptr);
    // The same for every window shown on the screen (each top-level window
    // with what it holds), all read after the same one look.
    static BOOL ScreenIsUpToDate(std::string* why = nullptr);
    // Whether the window system gives the top-level window a title bar.
    static BOOL HasTitleBar(CWnd& window);
    // The bitmap's picture; empty when it has none.
    static Picture PictureOf(const CBitmap& bitmap);
    // Whether what the screen holds of the window (as ScreenPicture) matches the reviewed reference
    // PNG at `path`: same size, at most `allowed` pixels with a channel off by
    // more than `tolerance`; `why` tells what differs. With the environment
    // variable VANDREL_UPDATE_PICTURES set, the reference is rewritten instead
    // (look at it before keeping it).
    static BOOL MatchesReference(CWnd& window, const std::string& path, int tolerance, int allowed = 0,
        std::string* why = nullptr);
    // The same for a picture of another source (a printed page, say).
    static BOOL MatchesReference(const Picture& picture, const std::string& path, int tolerance, int allowed = 0,
        std::string* why = nullptr);
    // What `draw` draws on a memory DC into a bitmap of that size, first
    // filled with `background` (an owner-drawn item, say).
    static Picture Drawn(CSize size, COLORREF background, const std::function<void(CDC& dc)>& draw);
    // Page `page` (from 1) of a printed PDF as the poppler-utils rasteriser
    // draws it at `dpi`, without smoothing so that edges stay where the shapes
    // put them; also saved as `pngPrefix`.png. Empty on failure, `why` says why.
    static Picture PdfPage(const std::string& pdf, int page, int dpi, const std::string& pngPrefix,
                           std::string* why = nullptr);
    // The number of pages of a PDF, -1 when it cannot be read.
    static int PdfPageCount(const std::string& pdf);
    // The size of page `page` (from 1) of a PDF in points, as poppler-utils
    // reads it; 0 x 0 when it cannot be read.
    struct PageSize {
        double width = 0;
        double height = 0;
    };
    static PageSize PdfPageSize(const std::string& pdf, int page);
    // The text of page `page` (from 1) of a PDF, page header and footer
    // included, as poppler-utils extracts it (UTF-8); empty when it cannot.
    static std::string PdfPageText(const std::string& pdf, int page);
    // Whether a PNG file (a PdfPage picture, say) matches the reviewed
    // reference PNG at `reference`, as MatchesReference compares; with
    // VANDREL_UPDATE_PICTURES set, the reference is rewritten from it instead.
    static BOOL PngMatchesReference(const std::string& png, const std::string& reference, int tolerance,
                                    int allowed = 0, std::string* why = nullptr);

    // What LibreOffice Writer (package libreoffice-writer-nogui) makes of the
    // RTF document at `rtf`, read as RTF by a soffice of its own (a private
    // profile, no server) that is killed after 60 s: its plain text (UTF-8,
    // without the byte-order mark), or a PDF written at `pdf` (pdftoppm must
    // be there too, to look at its pages). FALSE, with `why`, when a program
    // is missing, soffice wrote nothing or said "Error:" on its error output.
    // A document whose bytes soffice has already read in this process, to
    // the same format, gives what it gave then without a new start.
    static BOOL OfficeText(const std::string& rtf, std::string& text, std::string* why = nullptr);
    static BOOL OfficePdf(const std::string& rtf, const std::string& pdf, std::string* why = nullptr);
    // OfficeText of each document, in order, read by one soffice.
    static BOOL OfficeTexts(const std::vector<std::string>& rtfs, std::vector<std::string>& texts,
                            std::string* why = nullptr);
    // Whether a generated RTF document is sound: it begins "{\rtf1\ansi \deff0",
    // its outer group closes at its last byte, every "\'" has two hexadecimal
    // digits, and LibreOffice reads it without an error (OfficeText; with a
    // `pdf`, OfficePdf, which writes it there).
    static BOOL IsSoundRtf(const std::string& rtf, std::string* why = nullptr);
    static BOOL IsSoundRtf(const std::string& rtf, const std::string& pdf, std::string* why);

    // Mouse input at a client point of the window, as the window system gives
    // it to the window's widget (a press holds its button, a move holds
    // none). The window may be gone when a Send returns. A Post queues the
    // input behind the waiting events instead: a loop that looks at the
    // waiting input (a held button, a cancel check) sees it there.
    // LeftDoubleClick is the second press of a double click (between LeftUp and LeftUp).
    // `modifiers` are the keys held during the input (FSHIFT, FCONTROL, FALT):
    // the message's flags carry them (MK_SHIFT, MK_CONTROL) and GetKeyState
    // answers them held while the input is delivered, a drag loop that the
    // input starts included; the keys held before come back afterwards.
    enum class Mouse { Move, LeftDown, LeftUp, RightDown, RightUp, LeftDoubleClick };
    static void SendMouse(CWnd& window, Mouse input, CPoint at, BYTE modifiers = 0);
    static void PostMouse(CWnd& window, Mouse input, CPoint at, BYTE modifiers = 0);
    // A key pressed and released on the window: `virtualKey` as WM_KEYDOWN
    // gives it (0 for a character without a key), `text` what it types,
    // `modifiers` the keys held with it (FSHIFT, FCONTROL, FALT), as for Ctrl+Z;
    // SendKey holds them for GetKeyState too while the key is delivered; after
    // the key (sent, or posted and delivered) they are let go again, and a
    // modifier key pressed alone (VK_SHIFT) is released with it.
    static void SendKey(CWnd& window, UINT virtualKey, const CString& text = CString(), BYTE modifiers = 0);
    static void PostKey(CWnd& window, UINT virtualKey, const CString& text = CString(), BYTE modifiers = 0);
    // The same key typed on the keyboard: it goes where the window system
    // sends keys, to the widget that holds the focus, else to the active
    // window. FALSE when neither exists.
    static BOOL SendKeyToFocus(UINT virtualKey, const CString& text = CString(), BYTE modifiers = 0);
    // An item of the window's menu bar chosen with the mouse, as the user
    // does: a click on the bar's menu `path[0]`, on each pop-up item of the
    // path that opens a pop-up, then on the last item. Captions are read as
    // shown, without the mnemonics' "&". FALSE, with every pop-up closed,
    // when an item of the path is missing, disabled or opens nothing.
    static BOOL ChooseMenuItem(CWnd& window, const std::vector<CString>& path);
    // Files dragged from another program and dropped in the middle of the
    // window, on the innermost window there.
    static void DropFiles(CWnd& window, const std::vector<CString>& paths);
    // Moves the mouse pointer to the screen point (SetCursorPos) and lets the
    // waiting events through without the moves the window system makes of it:
    // headless, those reach the window under the pointer whatever holds the
    // mouse, so a test sends the moves it means itself. The windows the
    // pointer leaves and enters are told, as the window system tells them.
    static void PlaceCursor(CPoint screen);
    // The pointer moves to `at` (a client point of `over`) and the move goes to
    // `receiver` in its own client points, as it would to a window that holds
    // the mouse.
    static void MoveMouseOver(CWnd& over, CPoint at, CWnd& receiver);

    // The menu bar of the frame opens its pop-up titled `title` ("&" included),
    // as a click on the title does. FALSE when the frame shows no such menu.
    static BOOL OpenMenu(CWnd& frame, const CString& title);
    // The pointer moves over the item of that text ("&" included, without its
    // shortcut) in the innermost open pop-up menu, which highlights it. FALSE
    // when no menu is open, it holds no such item or does not highlight it.
    static BOOL MoveMouseOverMenuItem(const CString& text);
    // The item is chosen with the mouse (moved over it, then clicked), as
    // MoveMouseOverMenuItem finds it. FALSE when it cannot be highlighted.
    static BOOL ChooseMenuItem(const CString& text);
    // Every open menu closes, as when the user clicks elsewhere.
    static void CloseMenus();

    // Lets the events through until `done` answers true or `milliseconds`
    // have passed, for what comes from a real timer or the window system.
    // Answers the milliseconds it took.
    static DWORD PumpUntil(const std::function<bool()>& done, DWORD milliseconds);
    // A window closed goes once control is back in an event loop (it may be
    // closing from one of its own events). A harness that runs no loop, and
    // opens windows for each of its inputs, lets the windows closed so far
    // go with this between inputs, where no event is being delivered.
    static void DeleteClosedWindows();

    // What a modal window of the window system's own shows (a common dialog
    // shown without a hook): the texts of its labels, in order, and whether
    // its OK button can be pressed.
    struct ModalWindowView {
        std::vector<CString> labels;
        BOOL okEnabled = FALSE;
    };
    // The next time the events are let through (as when a modal window
    // starts), hands what the modal window up then shows to `look` and
    // cancels it. Nothing runs when no such window is up then.
    static void LookAtNextModalWindow(std::function<void(const ModalWindowView&)> look);

private:
    void OnShown(CDialog& dialog);

    void OnSheetShown(CPropertySheet& sheet);

    std::map<UINT, std::deque<std::function<void(CDialog&)>>> m_actions;
    std::map<UINT, std::deque<std::function<void(CPropertySheet&)>>> m_sheetActions;
    CMessageBoxRecorder m_boxes;
    std::vector<UINT> m_dialogs;
    CCommonDialogHook m_commonAnswer;
    std::vector<CommonDialogRequest> m_common;
    CDialog::ShownHook m_previousHook;
    CCommonDialogHook m_previousCommonHook;
};
