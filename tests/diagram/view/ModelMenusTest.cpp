// The menu bars of the three model kinds: each carries its commands at
// their place with their texts, the view answers every one of them, the
// shortcuts their texts name reach them, and the English menus hold the
// same commands as the French ones.
#include "diagram/view/MessageView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/core/WinDefs.h"
#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One bit per model kind, so a set of kinds is a plain OR: CL is 3 and ALL is 7. A kind added here
// needs a bit of its own, and ALL has to take it in.
enum Kinds { C = 1, L = 2, P = 4, CL = C | L, ALL = C | L | P };

// One menu bar under test. Its kind holds a single bit, so that ANDing it with an entry's mask
// answers whether the command belongs on this bar.
struct MenuKind {
    UINT menuId; // also the id of the kind's accelerator table
    int kind;
    const char* name;
};
// The name only labels failures, through SCOPED_TRACE.
const MenuKind kMenus[] = {{3, C, "conceptual"}, {14030, L, "logical"}, {20000, P, "processing"}};

// One expected command. The path is compared byte for byte with what Collect builds, so the
// ampersands, the tab before a shortcut and even the space before that tab in "Message &Suivant
// \tF4" all count. Some labels contain a slash themselves, as in "&Storage/tablespace", so a path
// can be compared whole but not split back into its levels.
struct Entry {
    UINT id;
    int kinds;
    const char* path; // pop-ups from the menu bar down, then the item's text
};

// The view's commands on the model menu bars.
const Entry kEntries[] = {
    {32860, ALL, "&Affichage/Barres d'&outils/&Barre d'outils/Méthode"},
    {32861, ALL, "&Affichage/Barres d'&outils/&Barre d'outils/Styles"},
    {33044, ALL, "&Affichage/Barres d'&outils/&Barre d'outils/Dessin libre"},

    {19515, P, "&Dessiner/Et&at"},
    {20018, P, "&Dessiner/&Message"},
    {20031, P, "&Dessiner/Acte&ur"},
    {20063, P, "&Dessiner/&Domaine"},
    {20090, P, "&Dessiner/A&ctivité"},
    {20205, P, "&Dessiner/&Vues de données"},
    {20211, P, "&Dessiner/Ma&quette"},
    {20224, P, "&Dessiner/&Poste de tra&vail"},
    {20253, ALL, "&Dessiner/Liaison"},
    {20282, L, "&Dessiner/&Vue SQL"},
    {32771, ALL, "&Dessiner/Rectangle &arrondi"},
    {32776, ALL, "&Dessiner/Poly&gone"},
    {32814, ALL, "&Dessiner/&Redessiner\tF5"},
    {32840, ALL, "&Dessiner/A&nnotation"},
    {32841, C, "&Dessiner/Ent&ité"},
    {32855, C, "&Dessiner/&Relation"},
    {32873, ALL, "&Dessiner/&Icône"},
    {33004, C, "&Dessiner/&Contrainte"},
    {33006, C, "&Dessiner/&Héritage"},
    {33019, ALL, "&Dessiner/&Règle"},
    {33045, ALL, "&Dessiner/Lien entre &objets"},
    {35010, L, "&Dessiner/T&able"},
    {60447, ALL, "&Dessiner/&Sélection"},
    {60448, ALL, "&Dessiner/&Texte"},
    {60450, ALL, "&Dessiner/&Ligne"},
    {60451, ALL, "&Dessiner/&Rectangle"},
    {60471, ALL, "&Dessiner/&Ellipse"},
    {60472, ALL, "&Dessiner/&Polyline"},

    {33024, ALL, "&Editer/&Exporter image.../&Export en couleurs..."},
    {33042, ALL, "&Editer/&Exporter image.../&Export en noir et blanc..."},
    {33058, ALL, "&Editer/Insérer &Image..."},
    {57632, ALL, "&Editer/Su&pprimer\tSupp"},
    {57634, ALL, "&Editer/&Copier\tCtrl+C"},
    {57635, ALL, "&Editer/Co&uper\tCtrl+X"},
    {57637, ALL, "&Editer/C&oller\tCtrl+V"},
    {57642, ALL, "&Editer/Tout &sélectionner\tCtrl+A"},
    {57643, ALL, "&Editer/&Annuler\tCtrl+Z"},
    {57644, ALL, "&Editer/Répéter\tCtrl+Y"},
    {57856, ALL, "&Editer/Insérer &Nouvel Objet..."},

    {33046, ALL, "&Fichier/Générer docu&mentation..."},
    {57607, ALL, "&Fichier/&Imprimer graphique...\tCtrl+P"},

    {20125, L, "&Modèle/Base de données/&Sélectionner le SGBD courant..."},
    {20196, L, "&Modèle/Base de données/Générer script de &mise à jour..."},
    {20197, L, "&Modèle/Interface L4G/Générer script de &mise à jour..."},
    {20248, CL, "&Modèle/&Vues externes"},
    {20268, ALL, "&Modèle/Protéger modèle"},
    {20269, ALL, "&Modèle/Déprotéger modèle"},
    {20305, CL, "&Modèle/Sous-&modèle/&Options d'affichage..."},
    {20306, CL, "&Modèle/Sous-&modèle/&Rétablir Options"},
    {20325, L, "&Modèle/&Storage/tablespace"},
    {22000, CL, "&Modèle/&Volume modèle..."},
    {25931, L, "&Modèle/&Regénérer les liens référentiels"},
    {32833, CL, "&Modèle/Types utilisateur..."},
    {32857, ALL, "&Modèle/&Contrôle/S&pécifique...\tCtrl+F7"},
    {32865, ALL, "&Modèle/&Contrôle/Message &Précédent \tShift+F4"},
    {32866, ALL, "&Modèle/&Contrôle/Message &Suivant \tF4"},
    {33000, CL, "&Modèle/Règ&les/Fonctions/Procédures/Triggers utilisateur"},
    {33001, C, "&Modèle/&Générer Modèle Logique\tCtrl+G"},
    {33017, ALL, "&Modèle/&Contrôle/&Défaut\tF7"},
    {33023, CL, "&Modèle/&Informations"},
    {33034, ALL, "&Modèle/&Ajouter cartouche"},
    {33060, L, "&Modèle/Base de données/Générer script &triggers..."},
    {33061, L, "&Modèle/Base de données/&Générer script...\tCtrl+G"},
    {33062, L, "&Modèle/Base de données/&Paramétrage des drivers..."},
    {33064, L, "&Modèle/Base de données/&Reverse Engineering..."},
    {33066, L, "&Modèle/Générer Modèle Conc&eptuel"},
    {33092, L, "&Modèle/Interface L4G/&Génération script..."},
    {33093, L, "&Modèle/Interface L4G/&Reverse engineering ..."},
    {33094, L, "&Modèle/Interface L4G/&Sélection L4G..."},
    {33095, L, "&Modèle/Interface L4G/&Associations de types..."},
    {35050, ALL, "&Modèle/&Liste des textes descriptifs"},
    {35053, L, "&Modèle/Interface L4G/&Options L4G..."},

    {32777, ALL, "F&ormat/&Police..."},
    {32778, ALL, "F&ormat/&Trait..."},
    {32779, ALL, "F&ormat/&Motif..."},
    {32780, ALL, "F&ormat/&Couleur trait..."},
    {32783, ALL, "F&ormat/Couleur &fond..."},
    {32799, ALL, "F&ormat/&Ombrage"},
    {32800, ALL, "F&ormat/P&lan/&Rapprocher"},
    {32801, ALL, "F&ormat/P&lan/&Eloigner"},
    {32820, ALL, "F&ormat/Ali&gner/&Milieu"},
    {32835, ALL, "F&ormat/Op&aque"},
    {32836, ALL, "F&ormat/Tra&nsparent"},
    {32849, ALL, "F&ormat/&Relief/&Gris"},
    {32850, ALL, "F&ormat/&Relief/&Jaune"},
    {32851, ALL, "F&ormat/&Relief/&Rouge"},
    {32852, ALL, "F&ormat/&Relief/&Bleu"},
    {32853, ALL, "F&ormat/&Relief/&Vert"},
    {32854, ALL, "F&ormat/&Relief/&Aucun"},
    {33063, ALL, "F&ormat/Rétablir st&yle standard"},
    {33067, L, "F&ormat/Arrangement automati&que/&Lancer"},
    {33068, L, "F&ormat/Arrangement automati&que/&Options..."},
    {60417, ALL, "F&ormat/Ali&gner/&Gauche"},
    {60418, ALL, "F&ormat/Ali&gner/&Droite"},
    {60419, ALL, "F&ormat/Ali&gner/&Haut"},
    {60420, ALL, "F&ormat/Ali&gner/&Bas"},
    {60421, ALL, "F&ormat/Es&pacer/&Horizontalement"},
    {60422, ALL, "F&ormat/Es&pacer/&Verticalement"},
    {60425, ALL, "F&ormat/Ali&gner/&Centrer horiz."},
    {60426, ALL, "F&ormat/Ali&gner/Centrer &vert."},
    {60427, ALL, "F&ormat/&Même taille/&Horizontale"},
    {60428, ALL, "F&ormat/&Même taille/&Verticale"},
    {60429, ALL, "F&ormat/&Même taille/&Ensemble"},
    {60439, ALL, "F&ormat/P&lan/Dess&us"},
    {60440, ALL, "F&ormat/P&lan/&Dessous"},

    {32808, ALL, "Fe&nêtre/Echelle/&Zoom/50%"},
    {32809, ALL, "Fe&nêtre/Echelle/&Zoom/200%"},
    {32811, ALL, "Fe&nêtre/Echelle/&Toutes les pages"},
    {32812, ALL, "Fe&nêtre/Echelle/Pages &utilisées"},
    {32813, ALL, "Fe&nêtre/Echelle/Taille &précédente"},
    {32822, ALL, "Fe&nêtre/Echelle/&Zoom/10%"},
    {32823, ALL, "Fe&nêtre/Echelle/&Zoom/20%"},
    {32824, ALL, "Fe&nêtre/Echelle/&Zoom/33%"},
    {32825, ALL, "Fe&nêtre/Echelle/&Zoom/75%"},
    {32826, ALL, "Fe&nêtre/Echelle/&Zoom/125%"},
    {32827, ALL, "Fe&nêtre/Echelle/&Zoom/150%"},
    {32828, ALL, "Fe&nêtre/Echelle/&Zoom/175%"},
    {32829, ALL, "Fe&nêtre/Echelle/&Zoom/5%"},
    {32845, ALL, "Fe&nêtre/Couleur de la &fenêtre..."},
    {32846, ALL, "Fe&nêtre/Couleur des pa&ges..."},
    {32847, ALL, "Fe&nêtre/Afficher les &pages"},
    {33018, ALL, "Fe&nêtre/Echelle/Zoom sur &sélection"},
    {60561, ALL, "Fe&nêtre/Echelle/Zoom p&lus"},
    {60562, ALL, "Fe&nêtre/Echelle/Zoom &moins"},
    {60564, ALL, "Fe&nêtre/Echelle/Taille &normale"},

    {18238, ALL, "O&ptions/Préférences/&Mise à jour des codes"},
    {20141, P, "O&ptions/&Paramétrage Modèles de Traitements..."},
    {20303, ALL, "O&ptions/Préférences/&Affichage..."},
    {25650, P, "O&ptions/&Typologies d'objets..."},
    {33009, ALL, "O&ptions/&Styles des symboles..."},
    {33065, ALL, "O&ptions/&Utilisateur/&Changer auteur"},
};

// Every command item of a menu, by id: the paths that lead to it.
void Collect(CMenu* menu, const std::string& prefix, std::multimap<UINT, std::string>& out)
{
    // Walks by position, since pop-ups and separators have no command id to be looked up by. A
    // pop-up is tested first and only extends the prefix, so it is never recorded as a command
    // itself; an item whose id is 0, as a separator's is, is dropped. The text is taken as UTF-8
    // to match the accented literals of kEntries.
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        const std::string path = prefix + text.ToUtf8();
        if (CMenu* sub = menu->GetSubMenu(i))
            Collect(sub, path + "/", out);
        else if (menu->GetMenuItemID(i) != 0)
            out.emplace(menu->GetMenuItemID(i), path);
    }
}

// Reads the menu in the resource language in force at the call, which is how the English test gets
// two versions from one id. A menu that fails to load gives an empty map rather than an error.
std::multimap<UINT, std::string> LoadItems(UINT menuId)
{
    CMenu menu;
    std::multimap<UINT, std::string> items;
    if (menu.LoadMenu(menuId))
        Collect(&menu, "", items);
    // The map holds its own copies of the texts, so it outlives the menu destroyed here.
    return items;
}

// A command may sit at several places of one bar, hence the multimap. One place with the expected
// path is enough; further places under the same id are accepted without being reported.
BOOL HasPath(const std::multimap<UINT, std::string>& items, UINT id, const std::string& path)
{
    const auto [from, to] = items.equal_range(id);
    for (auto it = from; it != to; ++it)
        if (it->second == path)
            return TRUE;
    return FALSE;
}

// The key and modifiers a menu text names after its tab ("Ctrl+F7", "Supp").
AcceleratorTemplateEntry ShortcutOf(const std::string& path, UINT id)
{
    // Expects a path with a tab in it. Without one, find gives npos, adding 1 wraps to 0, and the
    // whole path would be read as a key name; the caller skips such paths first.
    AcceleratorTemplateEntry entry;
    entry.cmd = static_cast<WORD>(id);
    // The keys below are virtual-key codes. For capital letters these equal the character codes,
    // so "Ctrl+C" becomes key 0x43 with FVIRTKEY and FCONTROL.
    entry.fVirt = FVIRTKEY;
    std::string key = path.substr(path.find('\t') + 1);
    // Each prefix is tried once, in this order, and cut off before the next is tried. "Ctrl+F7"
    // sets FCONTROL and leaves "F7". A combined shortcut must therefore name Ctrl before Shift
    // before Alt, or a modifier would stay in the key name.
    for (const auto& [prefix, flag] : {std::pair<std::string, BYTE>{"Ctrl+", FCONTROL}, {"Shift+", FSHIFT}, {"Alt+", FALT}})
        if (key.rfind(prefix, 0) == 0) {
            entry.fVirt |= flag;
            key.erase(0, prefix.size());
        }
    // "Supp" is the French label of the Delete key and has to be caught by name, or the last
    // branch would take its "S". Function keys count up from F1 at 0x70, so "F7" gives 0x70 + 7 -
    // 1 = 0x76. The length test keeps a bare letter F out of that branch and leaves it to the last
    // one.
    if (key == "Supp")
        entry.key = 0x2E; // VK_DELETE
    else if (key.size() > 1 && key[0] == 'F')
        entry.key = static_cast<WORD>(0x70 + std::stoi(key.substr(1)) - 1); // VK_F1..
    else
        entry.key = static_cast<WORD>(key[0]);
    return entry;
}

} // namespace

// Checks the table both ways: a command must be on the bars of its kinds, at its exact path, and
// absent from the others. Items on a bar that kEntries does not list go unnoticed, so a new
// command needs a row here to be covered.
TEST(ModelMenus, EachKindCarriesItsCommandsWithTheirTextsAndShortcuts)
{
    for (const MenuKind& menu : kMenus) {
        SCOPED_TRACE(menu.name);
        const auto items = LoadItems(menu.menuId);
        // An ASSERT leaves the whole test, so the kinds after this one are not checked either.
        // Without it, an unloaded menu would be reported once per expected entry.
        ASSERT_FALSE(items.empty());
        // Each kind has its own table, which lets one shortcut serve different commands: Ctrl+G is
        // 33001 on the conceptual bar and 33061 on the logical one.
        const AcceleratorTemplate* keys = AfxFindAcceleratorTemplate(menu.menuId);
        ASSERT_NE(keys, nullptr);
        for (const Entry& entry : kEntries) {
            // Looks at the id alone, so a command of another kind is found even under a different
            // text or in another pop-up.
            const BOOL carried = items.count(entry.id) != 0;
            // For 33061 the mask is L, 2: on the processing bar 2 & 4 is 0 and the command must be
            // absent, on the logical bar 2 & 2 is not and it goes on to the checks below.
            if (!(entry.kinds & menu.kind)) {
                // Another kind's command; a few sit in both the file and model menus.
                if (entry.id != 33064 && entry.id != 33093) {
                    EXPECT_FALSE(carried) << entry.id;
                }
                continue;
            }
            EXPECT_TRUE(HasPath(items, entry.id, entry.path)) << entry.id << " " << entry.path;
            // A menu item needs a row in the view's command table as well; the right text alone
            // would not show that the view knows the id.
            EXPECT_NE(CMessageView::FindCommandRow(entry.id), nullptr) << entry.id;
            const std::string path = entry.path;
            if (path.find('\t') == std::string::npos)
                continue;
            const AcceleratorTemplateEntry wanted = ShortcutOf(path, entry.id);
            // The flags must be equal as a whole, not merely include the wanted ones. F7 (33017)
            // and Ctrl+F7 (32857) share key 0x76 and differ only by FCONTROL. Other entries for
            // the same command may stand beside the matching one.
            BOOL found = FALSE;
            for (const AcceleratorTemplateEntry& key : keys->entries)
                found |= key.cmd == wanted.cmd && key.key == wanted.key && key.fVirt == wanted.fVirt;
            EXPECT_TRUE(found) << entry.id << " " << path;
        }
    }
}

// Compares ids only, as sets: texts, places and repeated items do not matter, so a translated menu
// may be arranged differently.
TEST(ModelMenus, EnglishMenusHoldTheSameCommands)
{
    for (const MenuKind& menu : kMenus) {
        SCOPED_TRACE(menu.name);
        std::set<UINT> french, english;
        for (const auto& [id, path] : LoadItems(menu.menuId))
            french.insert(id);
        // The language is a setting shared by later loads, so it is switched only around the
        // second one. Nothing between here and the reset may leave the test early, or the next
        // kind's French set, and tests run afterwards in this process, would read English
        // resources.
        AfxSetResourceLanguage(1);
        for (const auto& [id, path] : LoadItems(menu.menuId))
            english.insert(id);
        AfxSetResourceLanguage(0);
        // Compared after the reset, and with EXPECT, so that a difference in one kind still lets
        // the others be checked.
        EXPECT_EQ(french, english);
    }
}
