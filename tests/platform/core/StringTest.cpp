#include "platform/core/String.h"

#include <gtest/gtest.h>

TEST(String, LiteralsDecodeUtf8ToOneBytePerCharacter)
{
    CString s = "Générer";
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(static_cast<unsigned char>(s[1]), 0xE9);
    EXPECT_EQ(s.ToUtf8(), "Générer");
    // Bytes that are not UTF-8 as a whole are taken as Windows-1252.
    EXPECT_EQ(CString("\xE9t\xE9").GetLength(), 3);
    // Outside Windows-1252 becomes "?" at the edge; the euro sign is inside.
    EXPECT_EQ(CString::FromUtf8("a\xE2\x82\xAC\xE4\xB8\xAD").Bytes(), std::string("a\x80?"));
}

TEST(String, CaseFoldsAsciiOnly)
{
    CString s = "éte àb";
    s.MakeUpper();
    EXPECT_EQ(s, CString("éTE àB"));
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_EQ(CString("a").CompareNoCase("B"), -1);
    EXPECT_NE(CString("é").CompareNoCase("É"), 0);
    // Byte-wise order: accented letters sort after ASCII.
    EXPECT_LT(CString("z").Compare("é"), 0);
}

TEST(String, EditingOperations)
{
    struct Case { const char* name; CString got; const char* want; };
    CString trimmed = "  ab c \r\n";
    trimmed.TrimRight();
    trimmed.TrimLeft();
    CString replaced = "a.b.c";
    replaced.Replace(".", "::");
    CString deleted = "abcdef";
    deleted.Delete(1, 2);
    CString inserted = "ace";
    inserted.Insert(1, 'b');
    const Case cases[] = {
        {"Mid", CString("abcdef").Mid(2, 3), "cde"},
        {"Mid past end", CString("abc").Mid(5), ""},
        {"Left", CString("abc").Left(5), "abc"},
        {"Right", CString("abcdef").Right(2), "ef"},
        {"Trim", trimmed, "ab c"},
        {"Replace", replaced, "a::b::c"},
        {"Delete", deleted, "adef"},
        {"Insert", inserted, "abce"},
        {"SpanIncluding", CString("aab12").SpanIncluding("ab"), "aab"},
        {"SpanExcluding", CString("ab;cd").SpanExcluding(";"), "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, CString(c.want)) << c.name;
    EXPECT_EQ(CString("a\\b\\c").ReverseFind('\\'), 3);
    EXPECT_EQ(CString("abcabc").Find("ca", 1), 2);
    EXPECT_EQ(CString("abc").Find('z'), -1);
}

// A wiped text leaves zeroes where its bytes were, in all the room it
// holds (a short text lives inside the object, a long one on the heap).
TEST(String, WipeZeroesTheBytesHeld)
{
    for (const char* secret : {"s3cr;et", "a password longer than any text kept inside the object"}) {
        CString text = secret;
        const std::string& bytes = text.Bytes();
        const size_t room = bytes.capacity();
        const char* held = bytes.data();
        text.Wipe();
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(text.Bytes().data(), held) << "the room is the same";
        for (size_t i = 0; i < room; ++i)
            EXPECT_EQ(held[i], '\0') << secret << " at " << i;
    }
}

TEST(String, FormatAndBuffer)
{
    CString s;
    s.Format("%s : %d erreur(s) à %05u", static_cast<LPCTSTR>(CString("Génération")), 3, 42u);
    EXPECT_EQ(s, CString("Génération : 3 erreur(s) à 00042"));
    CString b;
    std::snprintf(b.GetBuffer(32), 32, "x%dy", 7);
    b.ReleaseBuffer();
    EXPECT_EQ(b, CString("x7y"));
}
