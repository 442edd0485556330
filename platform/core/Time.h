#pragma once
// CTime: seconds since 1 January 1970 (UTC), broken down in local time, as
// the original's time type; archived as a 32-bit value.

#include "platform/core/String.h"

#include <cstdint>

class CArchive;

class CTimeSpan {
public:
    CTimeSpan() = default;
    explicit CTimeSpan(std::int64_t seconds) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds);
    std::int64_t GetTotalSeconds() const { return m_span; }
    LONG GetDays() const { return static_cast<LONG>(m_span / 86400); }
    LONG GetTotalHours() const { return static_cast<LONG>(m_span / 3600); }
    LONG GetTotalMinutes() const { return static_cast<LONG>(m_span / 60); }
    int GetHours() const { return static_cast<int>((m_span / 3600) % 24); }
    int GetMinutes() const { return static_cast<int>((m_span / 60) % 60); }
    int GetSeconds() const { return static_cast<int>(m_span % 60); }
    friend bool operator==(const CTimeSpan&, const CTimeSpan&) = default;
    friend auto operator<=>(const CTimeSpan&, const CTimeSpan&) = default;

private:
    std::int64_t m_span = 0;
};

class CTime {
public:
    CTime() = default;
    explicit CTime(std::int64_t time) : m_time(time) {}
    // Local time; nDST < 0 lets the library decide whether daylight saving applies.
    CTime(int year, int month, int day, int hour, int minute, int second, int nDST = -1);

    static CTime GetCurrentTime();
    // Makes GetCurrentTime answer `time` (0: the system clock again), for a
    // maker of files that must come out the same at every run.
    static void SetFixedCurrentTime(std::int64_t time);

    std::int64_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime-style formats in local time / in UTC; the result is Windows-1252.
    CString Format(const char* format) const;
    CString FormatGmt(const char* format) const;

    CTimeSpan operator-(const CTime& other) const { return CTimeSpan(m_time - other.m_time); }
    CTime operator+(const CTimeSpan& span) const { return CTime(m_time + span.GetTotalSeconds()); }
    CTime operator-(const CTimeSpan& span) const { return CTime(m_time - span.GetTotalSeconds()); }
    friend bool operator==(const CTime&, const CTime&) = default;
    friend auto operator<=>(const CTime&, const CTime&) = default;

    friend CArchive& operator<<(CArchive& ar, const CTime& time);
    friend CArchive& operator>>(CArchive& ar, CTime& time);

private:
    std::int64_t m_time = 0;
};

// Milliseconds of a steady clock, for waits and timeouts (retries while
// another program holds a file, a button repeating while held).
std::uint64_t GetTickCount64();
// Waits that long.
void Sleep(DWORD milliseconds);

// The clock behind GetTickCount64 and Sleep. A test installs one that it
// sets, so that code that waits takes no real time and runs the same each time.
class CWaitClock {
public:
    virtual ~CWaitClock() = default;
    virtual std::uint64_t Now() = 0;
    virtual void Sleep(DWORD milliseconds) = 0;
};
// Installs `clock` (null: the real one) and answers the previous one.
CWaitClock* AfxSetWaitClock(CWaitClock* clock);
