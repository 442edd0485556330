#!/usr/bin/env python3
"""Writes the Porvel 4.30 fixtures of tests/data/import/porvel: for each model
kind an export file (.EXP) and the schema file it names, beside it.

The export files are text, CR LF, fields separated by a backslash; their words
(object, link and characteristic names, model kinds) are those of the
program's own tables (resources/pvreader, resources/vrdll). The schema files
are little-endian records at the offsets the importer reads. Run it again
after changing it; the files are committed.
"""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "porvel")


def header(charset="O"):
    # Lines 1 and 3 to 6 are not read; line 2's second character is the
    # separator; line 7's second field starting with "O" keeps the lines as
    # they are (any other value: the body is in code page 850).
    return [
        "E\\EXPORT\\4.30",
        "E\\SEPARATEUR",
        "E\\DATE\\20/12/2026",
        "E\\HEURE\\10:00",
        "E\\UTILISATEUR\\DUPONT",
        "E\\SELECTION\\SCHEMA",
        "E\\" + charset + "\\JEU",
    ]


def write_export(name, lines, encoding="cp1252"):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode(encoding))


def zstr(text, size):
    data = text.encode("cp1252")
    assert len(data) < size, text
    return data + b"\0" * (size - len(data))


def obj112(kind, left, top, width, height, name):
    rec = struct.pack("<h12xiiii64x", kind, left, top, width, height) + zstr(name, 18)
    assert len(rec) == 112
    return rec


def link104(kind, first, second, points, leg=""):
    assert 1 <= len(points) <= 9
    rec = struct.pack("<hhxxhxxh", kind, first, second, len(points) - 1)
    rec += b"".join(struct.pack("<ii", x, y) for x, y in points)
    rec += b"\0" * (86 - len(rec)) + zstr(leg, 18)
    assert len(rec) == 104
    return rec


def obj114(kind, left, top, width, height, name, second=""):
    rec = struct.pack("<h12xiiii", kind, left, top, width, height) + zstr(second, 67) + zstr(name, 17)
    assert len(rec) == 114
    return rec


def link112(kind, first, second, points, label=""):
    assert 1 <= len(points) <= 2
    rec = struct.pack("<hhxxhxxh", kind, first, second, len(points) - 1)
    rec += b"".join(struct.pack("<ii", x, y) for x, y in points)
    rec += b"\0" * (30 - len(rec)) + zstr(label, 82)
    assert len(rec) == 112
    return rec


def free_text(text, left, top):
    rec = b"\0\0" + zstr(text, 61) + struct.pack("<ii", left, top) + b"\0"
    assert len(rec) == 72
    return rec


def write_schema(name, objects, links, texts):
    # Each count is the index of the last record: N + 1 records follow a
    # count N greater than 0 (free texts: T + 1 records, none when negative).
    # A single object or link record cannot be expressed.
    assert len(objects) != 1 and len(links) != 1
    data = b"SCHEMA 4.30".ljust(62, b"\0")
    data += struct.pack("<iii", max(len(objects) - 1, 0), max(len(links) - 1, 0), len(texts) - 1)
    data += b"".join(objects) + b"".join(links) + b"".join(texts)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def conceptual():
    write_export("MCD.EXP", header() + [
        "D\\DOMAINE\\GESTION",
        "C\\LIBELLE\\Gestion commerciale",
        "M\\MODELE\\COMMANDES",
        "C\\EXECUTABLE\\Conceptuel",
        "C\\EXTENSION\\MCD",
        "C\\LIBELLE\\Modèle des commandes",
        "S\\BASE.SCH",
        "C\\LIBELLE\\Prise de commande",
        "C\\AUTEUR\\DUPONT",
        "C\\DATE CRE\\01/12/2026",
        "C\\DATE MAJ\\19/12/2026",
        "C\\DOMAINE\\GESTION",
        "C\\GROUPE\\VENTES",
        "O\\INDIVIDU\\CLIENT",
        "C\\LIBELLE\\Client",
        "C\\ALIAS\\CLI",
        "C\\DESCRIPTIF 1\\Une personne",
        "A\\DESCRIPTIF\\qui commande",
        "T\\Client connu\\-",
        "T\\ du service\\x",
        "O\\PROPRIETE\\NUMCLI",
        "C\\TYPE ATT\\N",
        "C\\TAILLE\\6",
        "C\\IDENTIFIANT\\O",
        "C\\EXISTENCE\\O",
        "L\\IND/PRO",
        "X\\INDIVIDU\\CLIENT",
        "X\\PROPRIETE\\NUMCLI",
        "O\\PROPRIETE\\NOMCLI",
        "C\\TYPE ATT\\A",
        "C\\TAILLE\\30",
        "C\\EXISTENCE\\N",
        "L\\IND/PRO",
        "X\\INDIVIDU\\CLIENT",
        "X\\PROPRIETE\\NOMCLI",
        "O\\INDIVIDU\\COMMANDE",
        "C\\LIBELLE\\Commande",
        "O\\PROPRIETE\\NUMCDE",
        "C\\TYPE ATT\\N",
        "C\\TAILLE\\8",
        "L\\IND/PRO",
        "X\\INDIVIDU\\COMMANDE",
        "X\\PROPRIETE\\NUMCDE",
        "O\\RELATION\\PASSER",
        "C\\LIBELLE\\Passer",
        "O\\PROPRIETE\\DATECDE",
        "C\\TYPE ATT\\D",
        "L\\REL/PRO",
        "X\\RELATION\\PASSER",
        "X\\PROPRIETE\\DATECDE",
        "O\\PATTE\\P1",
        "C\\CARD MIN\\0",
        "C\\CARD MAX\\N",
        "L\\REL/PAT",
        "X\\RELATION\\PASSER",
        "X\\PATTE\\P1",
        "L\\IND/PAT",
        "X\\INDIVIDU\\CLIENT",
        "X\\PATTE\\P1",
        "O\\PATTE\\P2",
        "C\\CARD MIN\\1",
        "C\\CARD MAX\\1",
        "L\\REL/PAT",
        "X\\RELATION\\PASSER",
        "X\\PATTE\\P2",
        "L\\IND/PAT",
        "X\\INDIVIDU\\COMMANDE",
        "X\\PATTE\\P2",
        "O\\PATTE\\P3",
        "C\\CARD MIN\\0",
        "C\\CARD MAX\\1",
        "L\\REL/PAT",
        "X\\RELATION\\PASSER",
        "X\\PATTE\\P3",
    ])
    # Record 0 to 6: two entities, the relation, the properties inside their
    # figures in the vertical order of the export.
    objects = [
        obj112(21, 40, 40, 16, 5, "CLIENT"),
        obj112(27, 44, 56, 10, 1, "NUMCLI"),
        obj112(27, 44, 72, 10, 1, "NOMCLI"),
        obj112(21, 320, 40, 16, 4, "COMMANDE"),
        obj112(27, 324, 56, 10, 1, "NUMCDE"),
        obj112(20, 180, 160, 12, 4, "PASSER"),
        obj112(27, 184, 176, 10, 1, "DATECDE"),
    ]
    links = [
        link104(23, 5, 0, [(180, 170), (110, 90)], "P1"),
        link104(23, 5, 3, [(270, 170), (320, 90)], "P2"),
    ]
    texts = [free_text("Prise de commande", 40, 300), free_text("", 0, 0)]
    write_schema("BASE.SCH", objects, links, texts)


def logical():
    write_export("MLR.EXP", header() + [
        "D\\DOMAINE\\GESTION",
        "M\\MODELE\\TABLES",
        "C\\EXECUTABLE\\Logique",
        "C\\EXTENSION\\MLR",
        "S\\GESTIO.SCH",
        "C\\LIBELLE\\Tables de gestion",
        "O\\TABLE\\CLIENT",
        "L\\TAB/IND",
        "X\\TABLE\\CLIENT",
        "X\\INDIVIDU\\CLIENT",
        "O\\ATTRIBUT\\NUMCLI",
        "C\\TYPE ATT\\N",
        "C\\CLE\\P   ",
        "L\\ATT/TAB",
        "X\\ATTRIBUT\\NUMCLI",
        "X\\TABLE\\CLIENT",
        "C\\TAILLE\\6",
        "C\\IDENTIFIANT\\O",
        "L\\ATT/PRO",
        "X\\ATTRIBUT\\NUMCLI",
        "X\\PROPRIETE\\NUMCLI",
        "O\\TABLE\\COMMANDE",
        "O\\ATTRIBUT\\NUMCDE",
        "C\\TYPE ATT\\N",
        "L\\ATT/TAB",
        "X\\ATTRIBUT\\NUMCDE",
        "X\\TABLE\\COMMANDE",
        "C\\TAILLE\\8",
        "C\\IDENTIFIANT\\O",
        "O\\ATTRIBUT\\NUMCLI",
        "C\\TYPE ATT\\N",
        "L\\ATT/TAB",
        "X\\ATTRIBUT\\NUMCLI",
        "X\\TABLE\\COMMANDE",
        "C\\TAILLE\\6",
        "C\\IDENTIFIANT\\N",
        "O\\ATTRIBUT\\ORPHELIN",
        "C\\TYPE ATT\\A",
    ])
    objects = [
        obj112(20, 40, 40, 16, 4, "CLIENT"),
        obj112(26, 44, 56, 10, 1, "NUMCLI"),
        obj112(20, 300, 40, 16, 5, "COMMANDE"),
        obj112(26, 304, 56, 10, 1, "NUMCDE"),
        obj112(26, 304, 72, 10, 1, "NUMCLI"),
    ]
    # Links come from the keys after the import: the file places none.
    write_schema("GESTIO.SCH", objects, [], [])


def logical_keys():
    # Keys named on the attribute-to-table link (only there does the
    # attribute know its table): COMMANDE.NUMCLI names CLIENT's key, so the
    # referential link comes from the names; one link record draws it.
    write_export("CLES.EXP", header() + [
        "D\\DOMAINE\\GESTION",
        "M\\MODELE\\CLES",
        "C\\EXECUTABLE\\Logique",
        "C\\EXTENSION\\MLR",
        "S\\CLES.SCH",
        "O\\TABLE\\CLIENT",
        "C\\ALIAS\\DROPPED",
        "L\\TAB/REL",
        "X\\TABLE\\CLIENT",
        "X\\RELATION\\PASSER",
        "L\\TAB/IND",
        "X\\TABLE\\CLIENT",
        "X\\INDIVIDU\\PERSONNE",
        "O\\ATTRIBUT\\NUMCLI",
        "C\\TYPE ATT\\N",
        "L\\ATT/TAB",
        "X\\ATTRIBUT\\NUMCLI",
        "X\\TABLE\\CLIENT",
        "C\\CLE\\C",
        "C\\TAILLE\\6",
        "O\\ATTRIBUT\\NOMCLI",
        "L\\ATT/TAB",
        "X\\ATTRIBUT\\NOMCLI",
        "X\\TABLE\\CLIENT",
        "O\\TABLE\\COMMANDE",
        "O\\ATTRIBUT\\NUMCDE",
        "L\\ATT/TAB",
        "X\\ATTRIBUT\\NUMCDE",
        "X\\TABLE\\COMMANDE",
        "C\\CLE\\C",
        "O\\ATTRIBUT\\NUMCLI",
        "L\\ATT/TAB",
        "X\\ATTRIBUT\\NUMCLI",
        "X\\TABLE\\COMMANDE",
        "O\\ATTRIBUT\\NUMCDE",
        "L\\ATT/TAB",
        "X\\ATTRIBUT\\NUMCDE",
        "X\\TABLE\\COMMANDE",
    ])
    # NOMCLI's row lies above NUMCLI's: the rows are reordered.
    objects = [
        obj112(20, 40, 40, 16, 4, "CLIENT"),
        obj112(26, 44, 72, 10, 1, "NUMCLI"),
        obj112(26, 44, 56, 10, 1, "NOMCLI"),
        obj112(20, 300, 40, 16, 5, "COMMANDE"),
        obj112(26, 304, 56, 10, 1, "NUMCDE"),
        obj112(26, 304, 72, 10, 1, "NUMCLI"),
    ]
    links = [link104(22, 3, 0, [(300, 60), (200, 60), (170, 60)]), link104(0, 0, 0, [(0, 0)])]
    write_schema("CLES.SCH", objects, links, [])


def processing():
    # Code page 850 body (line 7 does not start with "O"): "é" is 0x82 there.
    write_export("MGA.EXP", header("D") + [
        "D\\DOMAINE\\GESTION",
        "M\\MODELE\\FLUX",
        "C\\EXECUTABLE\\Traitements",
        "C\\EXTENSION\\MGA",
        "C\\LIBELLE\\Circuit des commandes",
        "O\\ACTIVITE TYPE\\TACHE",
        "L\\DECOMPOSER",
        "X\\MODELE\\STANDARD",
        "X\\ACTIVITE TYPE\\TACHE",
        "C\\ROLE\\1",
        "C\\TYPE TRANS\\Procédure",
        "O\\ACTIVITE TYPE\\PHASE",
        "L\\DECOMPOSER",
        "X\\MODELE\\STANDARD",
        "X\\ACTIVITE TYPE\\PHASE",
        "C\\ROLE\\2",
        "C\\TYPE TRANS\\Opération",
        "S\\FLUX.SCH",
        "C\\LIBELLE\\Circuit",
        "O\\INFORMATION\\DATECDE",
        "C\\TYPE INFO\\D",
        "O\\MESSAGE\\BON",
        "C\\LIBELLE\\Bon de commande",
        "O\\ACTEUR\\CLIENT",
        "L\\EMISSION",
        "X\\ACTEUR\\CLIENT",
        "X\\MESSAGE\\BON",
        "O\\CADRE\\VENTES",
        "O\\REGLE\\R1",
        "C\\LIBELLE\\Contrôler le bon",
        "L\\RESULT",
        "X\\REGLE\\R1",
        "X\\INFORMATION\\DATECDE",
        "O\\SOUS\\SAISIES",
        "O\\TACHE\\SAISIR",
        "C\\DUREE UNITAIRE\\5",
        "L\\EVENEMENT",
        "X\\MESSAGE\\BON",
        "X\\TACHE\\SAISIR",
        "L\\EXECUTER",
        "X\\TACHE\\SAISIR",
        "X\\REGLE\\R1",
        "L\\RESULTAT",
        "X\\TACHE\\SAISIR",
        "X\\MESSAGE\\BON",
        "3\\MESSAGE\\ACCEPTE",
        "O\\PHASE\\VALIDER",
    ], encoding="cp850")
    objects = [
        obj114(20, 40, 40, 12, 3, "CLIENT"),
        obj114(21, 40, 120, 12, 3, "BON"),
        obj114(26, 200, 20, 30, 12, "VENTES"),
        obj114(22, 220, 60, 14, 4, "SAISIR"),
        obj114(23, 224, 64, 10, 1, "", "Saisir le bon"),
        obj114(25, 224, 90, 10, 1, "ACCEPTE"),
        # A station the export does not name is made; it joins the row.
        obj114(26, 600, 30, 20, 8, "STOCK"),
    ]
    links = [link112(28, 0, 1, [(60, 70), (60, 120)], "Emet"),
             link112(28, 1, 3, [(120, 130), (220, 70)], "Commande")]
    write_schema("FLUX.SCH", objects, links, [free_text("Circuit", 40, 260)])


def processing_links():
    # A system rule (22 characters, "SY" last) lends its label to the activity
    # whose figure holds a record of kind 24 naming it in its second text (the
    # name field is too short for it). A second event makes a flow leg back
    # from its second activity, made before its own object, in place of the
    # one an earlier second event made; an apply link's letters set the
    # item's flags.
    system_rule = "CONTROLE DES BONS   SY"
    assert len(system_rule) == 22
    write_export("ACTIONS.EXP", header() + [
        "D\\DOMAINE\\GESTION",
        "M\\MODELE\\FLUX",
        "C\\EXECUTABLE\\Traitements",
        "C\\EXTENSION\\MGA",
        "O\\ACTIVITE TYPE\\TACHE",
        "L\\DECOMPOSER",
        "X\\MODELE\\STANDARD",
        "X\\ACTIVITE TYPE\\TACHE",
        "C\\ROLE\\1",
        "C\\TYPE TRANS\\Procedure",
        "S\\ACTIONS.SCH",
        "O\\REGLE\\" + system_rule,
        "C\\LIBELLE\\Bon complet",
        "O\\SOUS\\CLIENTELE",
        "O\\TACHE\\SAISIR",
        "L\\EVENEMENT2",
        "X\\TACHE\\SAISIR",
        "X\\TACHE\\VALIDER",
        "3\\MESSAGE\\BROUILLON",
        "L\\EVENEMENT2",
        "X\\TACHE\\SAISIR",
        "X\\TACHE\\VALIDER",
        "3\\MESSAGE\\SAISI",
        "L\\APPLIQUER",
        "X\\TACHE\\SAISIR",
        "X\\SOUS\\CLIENTELE",
        "3\\INDIVIDU\\CLIENT",
        "C\\LIBELLE\\AM",
        "O\\TACHE\\VALIDER",
    ])
    objects = [
        obj114(22, 40, 40, 14, 4, "SAISIR"),
        obj114(24, 44, 44, 10, 1, "", system_rule),
        # The leg leaving this activity is the one whose condition is its second text.
        obj114(22, 240, 40, 14, 4, "VALIDER", "SAISI"),
    ]
    # The leg runs from the second event's second end to its first; the
    # second record joins no two objects and places nothing.
    links = [link112(28, 2, 0, [(240, 60), (180, 60)], "Saisi"),
             link112(28, 1, 2, [(60, 50), (240, 50)])]
    write_schema("ACTIONS.SCH", objects, links, [])


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    conceptual()
    logical()
    logical_keys()
    processing()
    processing_links()
