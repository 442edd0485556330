#include "platform/core/Time.h"

#include "platform/core/Archive.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>

namespace {

bool ToLocal(std::int64_t t, std::tm& out)
{
    const auto value = static_cast<std::time_t>(t);
    return localtime_r(&value, &out) != nullptr;
}

CString FormatTm(const char* format, const std::tm& tm)
{
    if (!format || !*format)
        return CString();
    // The format is a program text (Windows-1252 or a UTF-8 literal); the C
    // library works in the locale's encoding, which is UTF-8 here.
    const std::string fmt = CString(format).ToUtf8();
    // strftime gives 0 both for "too small" and for an empty result, so the
    // buffer grows only up to a bound.
    for (size_t size = 256; size <= 65536; size *= 4) {
        std::string out(size, '\0');
        const size_t n = std::strftime(out.data(), out.size(), fmt.c_str(), &tm);
        if (n > 0) {
            out.resize(n);
            return CString(out);
        }
    }
    return CString();
}

} // namespace

CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_span(((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds)
{
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int nDST)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = nDST;
    // Out-of-range fields are normalised by mktime (32 January is 1 February).
    m_time = static_cast<std::int64_t>(std::mktime(&tm));
}

namespace {

std::atomic<std::int64_t> g_fixedCurrentTime{0};

} // namespace

CTime CTime::GetCurrentTime()
{
    const std::int64_t fixed = g_fixedCurrentTime.load(std::memory_order_relaxed);
    return CTime(fixed != 0 ? fixed : static_cast<std::int64_t>(std::time(nullptr)));
}

void CTime::SetFixedCurrentTime(std::int64_t time) { g_fixedCurrentTime.store(time, std::memory_order_relaxed); }

int CTime::GetYear() const { std::tm tm{}; return ToLocal(m_time, tm) ? tm.tm_year + 1900 : 0; }
int CTime::GetMonth() const { std::tm tm{}; return ToLocal(m_time, tm) ? tm.tm_mon + 1 : 0; }
int CTime::GetDay() const { std::tm tm{}; return ToLocal(m_time, tm) ? tm.tm_mday : 0; }
int CTime::GetHour() const { std::tm tm{}; return ToLocal(m_time, tm) ? tm.tm_hour : 0; }
int CTime::GetMinute() const { std::tm tm{}; return ToLocal(m_time, tm) ? tm.tm_min : 0; }
int CTime::GetSecond() const { std::tm tm{}; return ToLocal(m_time, tm) ? tm.tm_sec : 0; }
int CTime::GetDayOfWeek() const { std::tm tm{}; return ToLocal(m_time, tm) ? tm.tm_wday + 1 : 0; }

CString CTime::Format(const char* format) const
{
    std::tm tm{};
    return ToLocal(m_time, tm) ? FormatTm(format, tm) : CString();
}

CString CTime::FormatGmt(const char* format) const
{
    std::tm tm{};
    const auto value = static_cast<std::time_t>(m_time);
    return gmtime_r(&value, &tm) ? FormatTm(format, tm) : CString();
}

// The stored form is the original's 32-bit time: the low 32 bits on the way
// out, zero-extended on the way in.
CArchive& operator<<(CArchive& ar, const CTime& time)
{
    return ar << static_cast<DWORD>(static_cast<std::uint64_t>(time.m_time) & 0xFFFFFFFFu);
}

CArchive& operator>>(CArchive& ar, CTime& time)
{
    DWORD value = 0;
    ar >> value;
    time.m_time = static_cast<std::int64_t>(value);
    return ar;
}

namespace {
CWaitClock* g_waitClock = nullptr;
} // namespace

std::uint64_t GetTickCount64()
{
    if (g_waitClock)
        return g_waitClock->Now();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void Sleep(DWORD milliseconds)
{
    if (g_waitClock)
        g_waitClock->Sleep(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

CWaitClock* AfxSetWaitClock(CWaitClock* clock)
{
    CWaitClock* previous = g_waitClock;
    g_waitClock = clock;
    return previous;
}
