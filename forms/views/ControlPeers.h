#pragma once
// The window side of the control objects' peers: a peer owns the platform
// window of one control object and answers IControlPeer on it. The site
// (CHyperRunView::MakeControlWindow) makes them; the window code and the
// tests reach the window again through WindowOf.

#include "forms/kit/ControlPeer.h"

#include <memory>

class CHyperCtrl;
class CWnd;

// What MakeControlWindow makes, one peer per window kind.
enum class ControlPeerKind {
    kButton,   // the owner-drawn button (CHyperButtonWnd)
    kEdit,     // the filtering edit box (CFilterEdit)
    kListBox,  // a list box offering its messages to the object
    kComboBox, // a combo box offering its messages to the object
    kSlider,   // the track bar (CSliderWnd)
    kSpinner,  // the up-down control (CSpinnerWnd)
    kTree,     // a tree view offering its messages to the object
};

// A new peer over a new window of that kind for `owner`, whose window goes
// in `parent` once made. `option`: the button's design flag, the edit box's
// format word.
std::unique_ptr<IControlPeer> MakeControlPeer(ControlPeerKind kind, CHyperCtrl* owner, CWnd* parent, WORD option);

// A peer over a window made elsewhere (already created, or created by its
// maker), which it owns from then on; `parent` is the site's window.
std::unique_ptr<IControlPeer> MakeWindowPeer(std::unique_ptr<CWnd> window, CWnd* parent);

// The window behind a peer the window layer made; null for none.
CWnd* WindowOf(const IControlPeer* peer);

// The window of a control object's peer, of its class; null without one.
template <class Window>
Window* ControlWindowOf(const IControlPeer* peer)
{
    return dynamic_cast<Window*>(WindowOf(peer));
}
