/*
 * Checks CTime's local fields, formatting, normalising and differences, then its stored form
 * through a CArchive over a CMemFile, where each time takes four bytes.
 */
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Time.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(TimeTest, LocalFieldsAndFormatOfAFixedDate)
{
    const CTime t(2001, 2, 3, 4, 5, 6);
    EXPECT_EQ(t.GetYear(), 2001);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 3);
    EXPECT_EQ(t.GetHour(), 4);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 6);
    EXPECT_EQ(t.GetDayOfWeek(), 7); // a Saturday
    // The form the exchange export writes, and a format with a Windows-1252 letter.
    EXPECT_EQ(t.Format("%d/%m/%Y - %H/%M"), CString("03/02/2001 - 04/05"));
    EXPECT_EQ(t.Format("%d à %Hh").Bytes(), std::string("03 \xE0 04h"));
    EXPECT_EQ(t.Format(""), CString());

    // Impossible dates are normalised, as mktime does.
    EXPECT_EQ(CTime(2001, 1, 32, 0, 0, 0), CTime(2001, 2, 1, 0, 0, 0));
    // From 3 February 04:05:06 to 4 February 06:06:07 is 1 day, 2 hours, 1 minute and 1 second, or
    // 93661 seconds.
    EXPECT_EQ((CTime(2001, 2, 4, 6, 6, 7) - t).GetTotalSeconds(), CTimeSpan(1, 2, 1, 1).GetTotalSeconds());

    // Formatted as GMT, so the result does not depend on the machine's time zone.
    EXPECT_EQ(CTime(1000000000).FormatGmt("%Y-%m-%d %H:%M:%S"), CString("2001-09-09 01:46:40"));
}

TEST(TimeTest, ArchivesAsA32BitValueReadBackZeroExtended)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << CTime(0x123456789LL) << CTime(0xFFFFFFFFLL) << CTime(1000000000);
        ar.Close();
    }
    // Low byte first, and the upper half is dropped: 0x123456789 is stored as 0x23456789, hence 89
    // 67 45 23.
    EXPECT_EQ(vtest::Hex(file.Data()), "89 67 45 23 FF FF FF FF 00 CA 9A 3B");

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CTime low, all, plain;
    ar >> low >> all >> plain;
    EXPECT_EQ(low.GetTime(), 0x23456789LL);
    EXPECT_EQ(all.GetTime(), 0xFFFFFFFFLL); // not -1
    EXPECT_EQ(plain, CTime(1000000000));
}
