#pragma once
// The AS/400 module's connection to the host: a frame buffer that each
// request is laid out in, and the link that carries the frames.
//
// A frame starts with its request code on 3 bytes, most significant first;
// then come fixed fields at inclusive byte positions (texts left-aligned and
// blank-filled, or right-aligned; single characters; 16-bit numbers, least
// significant byte first), then texts appended one after the other.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>

// A request code from its three bytes, most significant first.
constexpr DWORD AS400Request(BYTE high, BYTE middle, BYTE low)
{
    return (static_cast<DWORD>(high) << 16) | (static_cast<DWORD>(middle) << 8) | low;
}

// What carries the frames to the host.
class IAS400Link {
public:
    virtual ~IAS400Link() = default;
    // Whether the host can be reached at all.
    virtual BOOL IsAvailable() = 0;
    // Hands the first `length` bytes of `buffer` to the host: 0 when it took
    // them. A reply, where the host gives one, comes back in the buffer
    // (`capacity` bytes at most).
    virtual WORD Exchange(BYTE* buffer, int length, int capacity) = 0;
    // Whether a session with the host is open; only then is the disconnect
    // request sent, before Release ends it.
    virtual BOOL IsOpen() const = 0;
    virtual void Release() = 0;
};

// The link the module ships: the host is always there, takes every frame and
// answers nothing (the buffer stays as it was); no session is ever opened.
class CAS400NullLink : public IAS400Link {
public:
    BOOL IsAvailable() override { return TRUE; }
    WORD Exchange(BYTE*, int, int) override { return 0; }
    BOOL IsOpen() const override { return FALSE; }
    void Release() override {}
};

// Makes the link of each new connection (the null link unless replaced, as
// a test does with a link that records the frames). Answers the former one.
using AS400LinkFactory = std::function<std::unique_ptr<IAS400Link>()>;
AS400LinkFactory SetAS400LinkFactory(AS400LinkFactory factory);

class CAS400Connexion {
public:
    static constexpr int kFrameSize = 32000;

    explicit CAS400Connexion(std::unique_ptr<IAS400Link> link);
    virtual ~CAS400Connexion();
    CAS400Connexion(const CAS400Connexion&) = delete;
    CAS400Connexion& operator=(const CAS400Connexion&) = delete;

    // Every byte to zero, the length to 0: each request starts so.
    void Clear();
    // Each write sets the length to the position after its last byte. A
    // position outside the buffer is not written.
    void PutCode(DWORD code);
    // The text cut to the field and blank-filled after it.
    void PutText(const CString& text, int first, int last);
    // The text's first (last - first + 1) characters, ending the field,
    // blanks before them.
    void PutRightText(const CString& text, int first, int last);
    void PutChar(char ch, int position);
    void PutWord(int value, int position);
    // After the bytes written so far, in apostrophes when asked. FALSE, and
    // nothing written, when it would not fit.
    BOOL AppendText(const CString& text, BOOL quoted);

    int GetLength() const { return m_length; }
    const BYTE* GetBuffer() const { return m_buffer.get(); }

    // Sends the first `length` bytes: 0 when the host took them.
    WORD Exchange(int length);

    // The connect request; FALSE when the link is not available or the
    // host refused it.
    BOOL Connect();
    // The disconnect request, when a session is open, then the session ends.
    void Disconnect();
    // The host's progress on the dictionary of `document` (values 500 and
    // 501), in percent; negative when errors occurred, its absolute value
    // being how far it got.
    double QueryState(int document);

private:
    std::unique_ptr<BYTE[]> m_buffer;
    int m_length = 0;
    std::unique_ptr<IAS400Link> m_link;
};

// The library's one connection, null while none is open.
CAS400Connexion* AS400GetConnexion();
// Makes the connection when there is none and sends its connect request:
// TRUE when it is open (a connection already open stays as it is), FALSE
// when the host refused (the new connection is then gone).
BOOL AS400OpenConnexion();
// Disconnects and destroys the connection; nothing without one.
void AS400CloseConnexion();

// The AS/400 form of an identifier: + - * / ! = < > ' " ( ) become "_", ten
// characters at most.
CString AS400ValidateCode(const CString& code);

// The number a reply's text starts with (blanks, a sign, digits, a decimal
// point and digits); 0 when it starts with none.
double AS400ReadDecimal(const BYTE* text, int size);
