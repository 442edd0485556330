/*
 * Damages prepared document header streams at random and reads them back, to see that reading
 * either throws or gives a header that can still be used. For each file version a base stream is
 * made, by storing a filled header or, for 99, from hex text. Each damaged copy is loaded into new
 * documents, and the registrations, linked files and views left there are then walked and removed.
 * There are no expectations: the test passes if it runs to the end.
 */
#include "HeaderBytes.h"
#include <random>
using namespace headerbytes;
TEST(ZzH9Tmp, Mutations)
{
    // A fixed seed gives the same edits on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (WORD version : {99, 124, 126, 127, 128, 142}) {
        CMessageDoc doc;
        doc.SetFileVersion(version);
        CDocumentHeader& header = *doc.GetHeader();
        header.AddLinkedFile(4, "C:\\Maq\\S.maq");
        CProjectVue* entry = AddEntry(header, 1, "S");
        for (int i = 1; i <= 4; ++i) {
            CProjectObject* r = Register(header, i == 4 ? 73 : 64, ("N" + std::to_string(i)).c_str(), i);
            r->AddSubscription(10 + i, 77, "C:\\M\\Src.mcd");
            r->AddSubscriber(20 + i, 78, "C:\\M\\Sub.mcd");
            r->AddMockupFile(4, "C:\\Maq\\S.maq", TRUE);
            r->AddMockupFile(5, "C:\\Maq\\T.maq", FALSE);
            r->AddSubModel(1);
            entry->AddObject(i);
            header.SetDetailSubModel(r, "D", 2, "C:\\M\\Other.mcd");
        }
        std::vector<BYTE> base;
        if (version == 99) {
            base = FromHex("00 00 03 00 00 00 00 00 00 01 00 " + NewClass("CProjectVue") + " 00 00 " + Text("S") +
                            " 00 00 00 00 01 00 07 00 02 00 01 00 " + NewClass("CProjectObject") + " 07 00 " +
                            Text("E") + " 01 00 00 00 00 00 00 00 00 00 00 01 00 00 00");
        } else {
            base = Store(doc, [&](CArchive& ar) { header.Serialize(ar); });
        }
        for (int n = 0; n < 1500; ++n) {
            std::vector<BYTE> bytes = base;
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                // Needs at least one byte, which the check at the end of each edit ensures:
                // cutting at position 0 leaves none.
                const size_t at = rng() % bytes.size();
                switch (rng() % 4) {
                case 0: bytes[at] = static_cast<BYTE>(rng()); break;
                case 1: bytes.resize(at); break;
                case 2: bytes.insert(bytes.begin() + static_cast<long>(at), bytes[rng() % bytes.size()]); break;
                default: bytes[at] ^= static_cast<BYTE>(1u << (rng() % 8)); break;
                }
                if (bytes.empty()) bytes.push_back(0);
            }
            for (WORD kind : {1, 3}) {
                CMessageDoc target;
                target.SetFileVersion(version);
                target.SetModelKind(kind);
                CMemFile file(bytes);
                CArchive ar(&file, CArchive::load);
                ar.m_pDocument = &target;
                // Any exception is an accepted outcome. The header keeps what was read before it,
                // and that partial state is what the calls below work on.
                try { target.GetHeader()->Serialize(ar); } catch (...) {}
                // exercise the result
                CDocumentHeader& h = *target.GetHeader();
                for (POSITION pos = h.GetFirstRegistrationPosition(); pos;) {
                    CProjectObject* r = h.GetNextRegistration(pos);
                    r->ClearSubscriptions(TRUE);
                    r->RemoveMockupFile(4, "C:\\Maq\\S.maq");
                }
                h.RemoveLinkedFile(4, "C:\\Maq\\S.maq", TRUE);
                h.DeleteProjectVues();
            }
        }
    }
}
