"""Character-at-a-time access to the C library's iconv, for the table generator."""
import ctypes
import ctypes.util

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                        ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
_FAIL = ctypes.c_size_t(-1).value


class Converter:
    """One iconv descriptor; convert() returns None when the input has no complete mapping."""

    def __init__(self, to_code, from_code):
        self._cd = _libc.iconv_open(to_code.encode(), from_code.encode())
        if self._cd in (None, _FAIL):
            raise RuntimeError(f"iconv cannot convert {from_code} to {to_code}")

    def convert(self, data):
        _libc.iconv(self._cd, None, None, None, None)
        src = ctypes.create_string_buffer(data, len(data))
        out = ctypes.create_string_buffer(64)
        in_ptr = ctypes.c_char_p(ctypes.addressof(src))
        out_ptr = ctypes.c_char_p(ctypes.addressof(out))
        in_left = ctypes.c_size_t(len(data))
        out_left = ctypes.c_size_t(64)
        if _libc.iconv(self._cd, ctypes.byref(in_ptr), ctypes.byref(in_left),
                       ctypes.byref(out_ptr), ctypes.byref(out_left)) == _FAIL:
            return None
        if _libc.iconv(self._cd, None, None, ctypes.byref(out_ptr), ctypes.byref(out_left)) == _FAIL:
            return None
        if in_left.value:
            return None
        return out.raw[:64 - out_left.value]


class Codec:
    """Decodes one double-byte code to a single character and encodes one character back."""

    def __init__(self, name):
        self.name = name
        self._dec = Converter("UTF-32LE", name)
        self._enc = Converter(name, "UTF-32LE")

    def decode(self, code):
        raw = self._dec.convert(bytes([code >> 8, code & 0xFF]))
        if raw is None or len(raw) != 4:
            return None
        return raw.decode("utf-32-le")

    def encode(self, ch):
        raw = self._enc.convert(ch.encode("utf-32-le"))
        if raw is None or len(raw) != 2:
            return None
        return (raw[0] << 8) | raw[1]
