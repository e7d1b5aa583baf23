/*
 * Sorts each screen reader call by its child id and answers it from one of two sources. Tiles and
 * the words are answered from the session's board description, which is asked for anew on each
 * call, while the rest goes to Windows' standard client object, which this one wraps and owns. The
 * session pointer doubles as the sign of being connected, so it is tested before the board or the
 * standard object is used. Disconnecting cuts those links but leaves the object alive for readers
 * that still hold references. The children are enumerated from a separate snapshot that keeps its
 * own values.
 */
#include "win32/board_accessible.h"

#include <algorithm>
#include <vector>

#include "win32/accessible_model.h"
#include "win32_services/utf16.h"

namespace pilora {
namespace {

// The interfaces' ids by __uuidof: MinGW-w64's oleacc import library has
// IID_IAccessible as an import of oleacc.dll, and a program linked against
// it reads code for the id.

BSTR bstrOf(const std::u16string& text) {
    // The length is given explicitly, so an empty text becomes a BSTR of length zero, not null.
    // Callers that want null for "no text" must test for it themselves.
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()));
}

BSTR bstrOf(const std::string& utf8) { return bstrOf(utf8ToUtf16(utf8)); }

// Gives a property's text the way MSAA expects: S_OK with a new BSTR that the reader must free, or
// S_FALSE with null when there is no text.
HRESULT answer(BSTR* out, const std::string& utf8) {
    if (!out) return E_POINTER;
    *out = utf8.empty() ? nullptr : bstrOf(utf8);
    return utf8.empty() ? S_FALSE : S_OK;
}

// Writes a whole number as VT_I4, which serves for roles and states as well as for child ids.
// VariantInit frees nothing, so `out` must not hold a value that still needs clearing.
void setChild(VARIANT* out, long child) {
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = child;
}

// A snapshot of the children, handed out one by one.
class ChildList final : public IEnumVARIANT {
public:
    // Takes over the values together with the references they hold; whoever built the vector must
    // not clear them.
    explicit ChildList(std::vector<VARIANT> children) : children_(std::move(children)) {}
    ~ChildList() {
        // Some children may be objects rather than ids, and clearing the value gives back the
        // reference it holds.
        for (VARIANT& v : children_) VariantClear(&v);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IEnumVARIANT)) {
            *out = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the member no longer exists after `delete this`.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // Gives at most `count` children from the current place on. With 5 children and next_ at 3,
    // asking for 4 gives 2, sets `fetched` to 2, leaves next_ at 5 and answers S_FALSE.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
        if (!out) return E_POINTER;
        ULONG given = 0;
        for (; given < count && next_ < children_.size(); ++given, ++next_) {
            // VariantCopy clears its destination first, so the reader's uninitialised memory has
            // to be made an empty value before it; otherwise stray bytes could be taken for
            // something to free.
            VariantInit(&out[given]);
            VariantCopy(&out[given], &children_[next_]);
        }
        if (fetched) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        next_ = std::min(children_.size(), next_ + static_cast<std::size_t>(count));
        return next_ < children_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    // The clone holds copies of its own, so either list can be released first, and it goes on from
    // the same place as this one.
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (!out) return E_POINTER;
        std::vector<VARIANT> copy(children_.size());
        for (std::size_t i = 0; i < copy.size(); ++i) {
            VariantInit(&copy[i]);
            VariantCopy(&copy[i], &children_[i]);
        }
        auto* clone = new ChildList(std::move(copy));
        clone->next_ = next_;
        *out = clone;
        return S_OK;
    }

private:
    // Starts at one for whoever creates the list, so a new list is handed out without an AddRef.
    ULONG references_ = 1;
    std::vector<VARIANT> children_;
    std::size_t next_ = 0;
};

// Keeps pointers to the session and the words, not copies, so a reader hears the game as it is
// now. All three links are set at construction and cleared together by disconnect().
class BoardAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without an AddRef of its own; disconnect()
    // gives it back.
    BoardAccessible(HWND window, const Session& session, const std::u16string& words,
                    IAccessible* standard)
        : window_(window), session_(&session), words_(&words), standard_(standard) {}

    // May run twice, once when the window goes and again from the last Release. Clearing standard_
    // keeps its reference from being released a second time.
    void disconnect() {
        session_ = nullptr;
        words_ = nullptr;
        if (standard_) standard_->Release();
        standard_ = nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three ids.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) ||
            iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The children by their ids, which are not their places.
        if (iid == __uuidof(IEnumVARIANT) && session_) {
            *out = static_cast<IEnumVARIANT*>(new ChildList(children()));
            // The list's first reference becomes the caller's. Once disconnected, this interface
            // is refused, because children() needs both the session and the standard object.
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            // Gives back the standard object if nobody disconnected before the last reference
            // went; otherwise it changes nothing.
            disconnect();
            delete this;
        }
        return left;
    }

    // IDispatch: screen readers call through the table, never by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        // standard_ is null whenever session_ is, so this test also guards the call below.
        if (!session_) return CO_E_OBJNOTCONNECTED;
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        if (!session_) return CO_E_OBJNOTCONNECTED;
        // Starts at 0 so that a standard object that fails without writing a count adds nothing.
        // With 3 standard children and 12 of the board's, the answer is 15.
        long buttons = 0;
        standard_->get_accChildCount(&buttons);
        *count = buttons + static_cast<long>(boardChildren(board()).size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        switch (whose(child)) {
            case Whose::Gone:
                return CO_E_OBJNOTCONNECTED;
            case Whose::Standard:
                return standard_->get_accChild(child, out);
            case Whose::Tile:
            case Whose::Words:
                return S_FALSE;  // simple children: this object answers for them
            default:
                return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        switch (whose(child)) {
            case Whose::Gone:
                return CO_E_OBJNOTCONNECTED;
            case Whose::Self:
                return answer(name, board().name);
            case Whose::Tile:
                return answer(name, tile(child).name);
            case Whose::Words:
                // The words are UTF-16 already and so bypass answer(), but they keep its
                // convention of null with S_FALSE for an empty text.
                if (!name) return E_POINTER;
                *name = words_->empty() ? nullptr : bstrOf(*words_);
                return words_->empty() ? S_FALSE : S_OK;
            case Whose::Standard:
                return standard_->get_accName(child, name);
            default:
                return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        switch (whose(child)) {
            case Whose::Gone:
                return CO_E_OBJNOTCONNECTED;
            case Whose::Self:
                return answer(value, boardValue(board()));
            case Whose::Standard:
                return standard_->get_accValue(child, value);
            case Whose::Tile:
            case Whose::Words:
                // The child exists but has no such property, which differs from E_INVALIDARG below
                // for an id that names nothing.
                return DISP_E_MEMBERNOTFOUND;
            default:
                return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        switch (whose(child)) {
            case Whose::Gone:
                return CO_E_OBJNOTCONNECTED;
            case Whose::Self:
                return answer(description, board().summary());
            case Whose::Standard:
                return standard_->get_accDescription(child, description);
            case Whose::Tile:
            case Whose::Words:
                return DISP_E_MEMBERNOTFOUND;
            default:
                return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        switch (whose(child)) {
            case Whose::Gone:
                return CO_E_OBJNOTCONNECTED;
            case Whose::Self:
            case Whose::Standard:
                return standard_->get_accRole(child, role);
            // A tile is pressed to be taken, as a button is.
            case Whose::Tile:
                setChild(role, ROLE_SYSTEM_PUSHBUTTON);
                return S_OK;
            case Whose::Words:
                setChild(role, ROLE_SYSTEM_ALERT);
                return S_OK;
            default:
                return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        switch (whose(child)) {
            case Whose::Gone:
                return CO_E_OBJNOTCONNECTED;
            case Whose::Self:
            case Whose::Standard:
                return standard_->get_accState(child, state);
            case Whose::Tile: {
                // whose() has just found this tile, so the lookup cannot come back empty here.
                const AccessibleTile& t = tile(child);
                long bits = STATE_SYSTEM_FOCUSABLE;
                // The bits add up: a tile that cannot be taken but has the focus reports 0x100005,
                // which is focusable (0x100000), focused (0x4) and unavailable (0x1).
                if (!t.takeable) bits |= STATE_SYSTEM_UNAVAILABLE;
                // The cursor's tile has the focus only while the board window holds the keyboard;
                // when a button holds it, GetFocus returns the button's window. An empty
                // focusedChild equals no id.
                if (GetFocus() == window_ && focusedChild(board()) == child.lVal)
                    bits |= STATE_SYSTEM_FOCUSED;
                setChild(state, bits);
                return S_OK;
            }
            case Whose::Words:
                setChild(state, STATE_SYSTEM_READONLY);
                return S_OK;
            default:
                return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standardOnly(child, [&] { return standard_->get_accHelp(child, help); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standardOnly(child, [&] { return standard_->get_accHelpTopic(file, child, topic); });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standardOnly(child,
                            [&] { return standard_->get_accKeyboardShortcut(child, shortcut); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        if (!session_) return CO_E_OBJNOTCONNECTED;
        // The board's own focus: the cursor's tile, or the board itself.
        if (GetFocus() == window_) {
            if (const std::optional<long> child = focusedChild(board())) {
                // focusedChild gives 0 for the board itself; any other number is already the child
                // id the reader will ask about next.
                setChild(focus, *child == 0 ? CHILDID_SELF : *child);
                return S_OK;
            }
        }
        // Reached when another window, such as a button, has the focus, or when the board names no
        // focused child.
        return standard_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!session_) return CO_E_OBJNOTCONNECTED;
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standardOnly(child, [&] { return standard_->get_accDefaultAction(child, action); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standardOnly(child, [&] { return standard_->accSelect(flags, child); });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        Rect box;
        switch (whose(child)) {
            case Whose::Gone:
                return CO_E_OBJNOTCONNECTED;
            case Whose::Self:
            case Whose::Standard:
                return standard_->accLocation(left, top, width, height, child);
            case Whose::Tile:
                box = tile(child).box;
                break;
            case Whose::Words:
                // The words have no box of their own and are placed at the whole board.
                box = board().box;
                break;
            default:
                return E_INVALIDARG;
        }
        // Boxes are in client coordinates while MSAA wants screen ones. Only the corner is
        // converted, since the move leaves the size alone: a box at 40,60 in a client area that
        // starts at 200,100 is reported at 240,160.
        POINT corner{box.x, box.y};
        ClientToScreen(window_, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = box.width;
        *height = box.height;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standardOnly(start, [&] { return standard_->accNavigate(direction, start, end); });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        if (!child) return E_POINTER;
        if (!session_) return CO_E_OBJNOTCONNECTED;
        POINT at{x, y};
        ScreenToClient(window_, &at);
        // The board is asked first, in client coordinates; a point that hits none of its children
        // is left to the standard object.
        if (const std::optional<long> tile = childAt(board(), Point{at.x, at.y})) {
            setChild(child, *tile);
            return S_OK;
        }
        // Takes the original screen coordinates, not the converted `at`.
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standardOnly(child, [&] { return standard_->accDoDefaultAction(child); });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Who answers for a child id. Gone means disconnected; Unknown means a value that is not a
    // plain number, or the id of a tile that is no longer there.
    enum class Whose { Gone, Self, Tile, Words, Standard, Unknown };

    // Needs a session: call it only after whose() or a test of session_ has shown that the object
    // is connected.
    const AccessibleBoard& board() const { return session_->accessible(); }
    // Only for an id that whose() has sorted as Tile; for any other the lookup may give null,
    // which is dereferenced here.
    const AccessibleTile& tile(const VARIANT& child) const {
        return *tileOfChild(board(), child.lVal);
    }

    Whose whose(const VARIANT& child) const {
        // Has to come first, as the tile lookup below reads the board through the session.
        if (!session_) return Whose::Gone;
        // Ids are accepted only as VT_I4; a child passed as an object or as an empty value is
        // refused.
        if (child.vt != VT_I4) return Whose::Unknown;
        if (child.lVal == CHILDID_SELF) return Whose::Self;
        if (child.lVal == kWordsChild) return Whose::Words;
        if (tileOfChild(board(), child.lVal)) return Whose::Tile;
        // A tile's id names nothing once it has gone.
        if (child.lVal >= kFirstTileChild) return Whose::Unknown;
        // Lower ids are not checked here; the standard object judges whether they name one of its
        // children.
        return Whose::Standard;
    }

    // What only Windows' object knows of: its own, the window's and the buttons'.
    template <class Call>
    HRESULT standardOnly(const VARIANT& child, Call call) {
        // `call` runs only for Self and Standard, after whose() has seen a session, so standard_
        // is not null inside the callers' lambdas.
        switch (whose(child)) {
            case Whose::Gone:
                return CO_E_OBJNOTCONNECTED;
            case Whose::Self:
            case Whose::Standard:
                return call();
            case Whose::Tile:
            case Whose::Words:
                return DISP_E_MEMBERNOTFOUND;
            default:
                return E_INVALIDARG;
        }
    }

    // Windows' children (the buttons) first, then the board's own.
    std::vector<VARIANT> children() {
        std::vector<VARIANT> all;
        long count = 0;
        standard_->get_accChildCount(&count);
        if (count > 0) {
            // The new elements are zeroed, which makes them empty values, so those left unfilled
            // hold nothing to release.
            all.resize(static_cast<std::size_t>(count));
            LONG obtained = 0;
            if (FAILED(AccessibleChildren(standard_, 0, count, all.data(), &obtained)))
                obtained = 0;
            // Keeps only what was really obtained: 3 asked for and 2 given leaves 2, and a failure
            // leaves none, so the board's children are still listed. A negative number would turn
            // into a huge size without the max.
            all.resize(static_cast<std::size_t>(std::max<LONG>(obtained, 0)));
        }
        for (long id : boardChildren(board())) {
            VARIANT v;
            setChild(&v, id);
            all.push_back(v);
        }
        return all;
    }

    ULONG references_ = 1;
    HWND window_;
    // Null once disconnected. Methods that use board() or standard_ test it first, directly or
    // through whose().
    const Session* session_;
    const std::u16string* words_;
    // An owned reference, released in disconnect().
    IAccessible* standard_;
};

}  // namespace

IAccessible* makeBoardAccessible(HWND window, const Session& session, const std::u16string& words) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard))) ||
        !standard)
        return nullptr;
    return new BoardAccessible(window, session, words, standard);
}

void disconnectBoardAccessible(IAccessible* accessible) {
    if (!accessible) return;
    // The cast is unchecked, so `accessible` must come from makeBoardAccessible. Disconnecting has
    // to precede the Release, which may delete the object.
    static_cast<BoardAccessible*>(accessible)->disconnect();
    accessible->Release();
}

}  // namespace pilora
