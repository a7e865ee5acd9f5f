"""Drives a program's windows on an X server the way a person at the keyboard would:
finds a window by its title, gives it the keyboard focus, types keys through the XTEST
extension and asks a window to close (WM_DELETE_WINDOW, as a window manager's close
button does). Works without a window manager, through libX11 and libXtst (ctypes),
and never moves or uses the pointer."""
import ctypes
import ctypes.util
import time

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = Window
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XInternAtom.restype = Atom
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
_x11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
_x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(_XWindowAttributes)]
_x11.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
_x11.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(Window), ctypes.POINTER(ctypes.c_int)]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                            ctypes.POINTER(_XEvent)]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

KEYSYMS = {"Return": 0xff0d, "Escape": 0xff1b, "Right": 0xff53, "Tab": 0xff09,
           "shift": 0xffe1, "ctrl": 0xffe3, "alt": 0xffe9}


class Display:
    def __init__(self):
        # A window may vanish between finding and using it: X errors are not fatal here.
        self._errors = _ERROR_HANDLER(lambda display, event: 0)
        _x11.XSetErrorHandler(self._errors)
        self._d = _x11.XOpenDisplay(None)
        if not self._d:
            raise RuntimeError("cannot open the X display")
        self._root = _x11.XDefaultRootWindow(self._d)
        self._name = _x11.XInternAtom(self._d, b"_NET_WM_NAME", 0)
        self._utf8 = _x11.XInternAtom(self._d, b"UTF8_STRING", 0)
        self._protocols = _x11.XInternAtom(self._d, b"WM_PROTOCOLS", 0)
        self._delete = _x11.XInternAtom(self._d, b"WM_DELETE_WINDOW", 0)

    def _children(self, window):
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not _x11.XQueryTree(self._d, window, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            _x11.XFree(children)
        return found

    def title(self, window):
        actual, fmt = Atom(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if _x11.XGetWindowProperty(self._d, window, self._name, 0, 4096, 0, self._utf8,
                                   ctypes.byref(actual), ctypes.byref(fmt), ctypes.byref(count),
                                   ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return ""
        text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
        _x11.XFree(data)
        return text

    def viewable(self, window):
        attributes = _XWindowAttributes()
        if not _x11.XGetWindowAttributes(self._d, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == 2  # IsViewable

    def windows(self):
        """(window, title) of every viewable window that has a title."""
        found, pending = [], [self._root]
        while pending:
            for child in self._children(pending.pop()):
                pending.append(child)
                name = self.title(child)
                if name and self.viewable(child):
                    found.append((child, name))
        return found

    def wait_for_window(self, text, timeout=60.0):
        """The first viewable window whose title contains text."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for window, name in self.windows():
                if text in name:
                    return window
            time.sleep(0.1)
        titles = [name for _, name in self.windows()]
        raise TimeoutError(f"no window titled {text!r} after {timeout:.0f} s (windows: {titles})")

    def focus(self, window, timeout=10.0):
        end = time.monotonic() + timeout
        focused, revert = Window(), ctypes.c_int()
        while time.monotonic() < end:
            _x11.XSetInputFocus(self._d, window, 1, 0)  # RevertToPointerRoot, CurrentTime
            _x11.XSync(self._d, 0)
            _x11.XGetInputFocus(self._d, ctypes.byref(focused), ctypes.byref(revert))
            if focused.value == window:
                time.sleep(0.2)  # the program takes the focus in
                return
            time.sleep(0.1)
        raise TimeoutError(f"window {window:#x} does not take the keyboard focus")

    def _key(self, keysym, press):
        code = _x11.XKeysymToKeycode(self._d, keysym)
        if not code:
            raise ValueError(f"no key for keysym {keysym:#x}")
        _xtst.XTestFakeKeyEvent(self._d, code, 1 if press else 0, 0)
        _x11.XFlush(self._d)
        time.sleep(0.03)

    def key(self, combination):
        """Presses and releases a combination such as "Return", "ctrl+Right" or "alt+w"."""
        parts = combination.split("+")
        syms = [KEYSYMS.get(p, ord(p) if len(p) == 1 else None) for p in parts]
        if None in syms:
            raise ValueError(f"unknown key in {combination!r}")
        for sym in syms:
            self._key(sym, True)
        for sym in reversed(syms):
            self._key(sym, False)

    def type(self, text):
        for c in text:
            if c.isupper():
                self.key("shift+" + c.lower())
            else:
                self.key(c)

    def close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = self._protocols
        event.xclient.format = 32
        event.xclient.l[0] = self._delete
        event.xclient.l[1] = 0  # CurrentTime
        _x11.XSendEvent(self._d, window, 0, 0, ctypes.byref(event))
        _x11.XFlush(self._d)
