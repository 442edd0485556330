#!/usr/bin/env python3
"""Writes the AMC*Designor fixtures of tests/data/import/amc: a conceptual and
a logical export file, each with and without the graphics of its diagram, and
the DBMS definition file that the logical files name.

An export file is text, CR LF, in sections: "SECTION <kind>", one column name
per line, "FIN_COLONNES", then records ("ENREG", one value per column; a value
line ending in one backslash goes on with a line break, two without), then a
line naming the kind again. The words are those of the program's own table
(resources/vrdll, 50000-50111); files written by other programs may use other
words. Sections may come in any order: the logical files put the tables
first. Run it again after changing it; the files are committed.
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "amc")


def value_lines(value):
    # A line break inside a value: the line ends in one backslash.
    parts = value.split("\r\n")
    return [p + "\\" for p in parts[:-1]] + [parts[-1]]


def section(kind, columns, records):
    lines = ["SECTION " + kind]
    lines += columns
    lines.append("FIN_COLONNES")
    for record in records:
        assert len(record) == len(columns), (kind, record)
        lines.append("ENREG")
        for value in record:
            lines += value_lines(str(value))
    lines.append("FIN_SECTION " + kind)
    return lines


def write(name, sections, encoding="cp1252"):
    with open(os.path.join(HERE, name), "wb") as f:
        for lines in sections:
            f.write("".join(line + "\r\n" for line in lines).encode(encoding))


def points(*xy):
    # Each coordinate as four bytes, least significant first, in hexadecimal.
    return "".join((v & 0xFFFFFFFF).to_bytes(4, "little").hex().upper() for v in xy)


HEADER = section("ENTETE", ["VERSION"], [["6.0"]])


def model(name, definition_file=""):
    return section(
        "MODELE",
        ["NOM", "LIBELLE", "TEXTE", "ANNOTATION", "FICHIER_SGBD", "PROJET", "AUTEUR", "VERSION", "CREATION",
         "MODIFICATION"],
        [[name, "Modèle " + name, "Première ligne\r\nseconde ligne", "", definition_file, "VENTES", "DUPONT", "2",
          "946684800", "978307200"]])


def conceptual(with_graphics):
    sections = [
        HEADER,
        model("COMMANDES"),
        section("DOMAINES", ["ID_DOMAINE", "NOM", "CODE", "TYPE", "LONGUEUR", "DECIMALES"],
                [["D1", "Libellé", "LIB", "A40", "40", "0"]]),
        section("PROPRIETES",
                ["ID_OBJET", "ID_PROPRIETE", "NOM", "CODE", "LIBELLE", "TEXTE", "ANNOTATION", "ID_DOMAINE", "TYPE",
                 "LONGUEUR", "DECIMALES"],
                [["O1", "P1", "Numéro", "NUMERO", "", "", "", "", "I", "0", "0"],
                 ["O2", "P2", "Nom", "NOM", "", "", "", "D1", "A40", "40", "0"],
                 ["O3", "P3", "Date", "DATE", "", "", "", "", "D", "0", "0"],
                 ["O4", "P4", "Code", "CODE", "", "", "", "", "a20", "20", "0"],
                 ["O5", "P5", "Quantité", "QTE", "", "", "", "", "SI", "0", "0"]]),
        section("ENTITES", ["ID_OBJET", "ID_ENTITE", "NOM", "CODE", "LIBELLE", "TEXTE", "ANNOTATION", "OCCURRENCES"],
                [["O10", "E1", "CLIENT", "CLI", "Client", "", "", "100"],
                 ["O11", "E2", "COMMANDE", "CDE", "Commande", "", "", "1000"],
                 ["O12", "E3", "PRODUIT", "PRD", "Produit", "", "", "50"]]),
        section("RELATIONS", ["ID_OBJET", "ID_RELATION", "NOM", "CODE", "LIBELLE", "TEXTE", "ANNOTATION",
                              "OCCURRENCES"],
                [["O20", "R1", "PASSER", "PAS", "", "", "", "0"],
                 ["O21", "R2", "CONTENIR", "CON", "", "", "", "0"],
                 ["O22", "R3", "CONTENIR", "CON2", "", "", "", "0"]]),
        section("PATTES", ["ID_OBJET", "NOM", "ID_ENTITE", "ID_RELATION", "CARD_MIN", "CARD_MAX", "IDENT_RELATIF"],
                [["O30", "passe", "E1", "R1", "0", "n", "0"],
                 ["O31", "", "E2", "R1", "1", "1", "0"],
                 ["O32", "", "E2", "R2", "1", "n", "0"],
                 ["O33", "", "E3", "R2", "0", "n", "0"],
                 ["O34", "", "E3", "R3", "0", "n", "0"],
                 ["O35", "", "E1", "R3", "0", "n", "0"]]),
        # "Nom" (P2) belongs to two entities.
        section("PROPRIETES_ENTITE", ["ID_ENTITE", "ID_PROPRIETE", "IDENTIFIANT", "OBLIGATOIRE", "AFFICHE"],
                [["E1", "P1", "1", "1", "1"], ["E1", "P2", "0", "1", "1"], ["E2", "P3", "0", "0", "1"],
                 ["E3", "P4", "1", "1", "1"], ["E3", "P2", "0", "0", "0"]]),
        section("PROPRIETES_RELATION", ["ID_RELATION", "ID_PROPRIETE", "IDENTIFIANT", "OBLIGATOIRE", "AFFICHE"],
                [["R2", "P5", "0", "1", "1"]]),
    ]
    if with_graphics:
        sections.append(section(
            "GRAPHIQUES", ["GENRE_GRAPHIQUE", "X1", "Y1", "X2", "Y2", "NB_POINTS", "POINTS", "ID_OBJET"],
            [["257", "7200", "-14400", "21600", "-7200", "0", "", "O10"],
             ["257", "36000", "-14400", "50400", "-7200", "0", "", "O11"],
             ["257", "64800", "-14400", "79200", "-7200", "0", "", "O12"],
             ["258", "25200", "-28800", "32400", "-21600", "0", "", "O20"],
             ["259", "0", "0", "0", "0", "2", points(14400, -10800, 28800, -25200), "O30"],
             ["21", "0", "-72000", "28800", "-64800", "0", "", ""]]))
    return sections


def logical(with_graphics, definition_file="SGBD.DEF"):
    tables = section(
        "TABLES", ["ID_OBJET", "ID_TABLE", "NOM", "CODE", "LIBELLE", "TEXTE", "ANNOTATION", "OCCURRENCES"],
        [["O1", "T1", "Client", "CLIENT", "", "", "", "100"],
         ["O2", "T2", "Commande", "COMMANDE", "", "", "", "1000"]])
    sections = [
        tables,
        section("ATTRIBUTS",
                ["ID_OBJET", "ID_ATTRIBUT", "NOM", "CODE", "LIBELLE", "TEXTE", "ANNOTATION", "ID_TABLE", "ID_DOMAINE",
                 "TYPE", "LONGUEUR", "DECIMALES", "OBLIGATOIRE", "AFFICHE", "CLE_PRIMAIRE"],
                [["O10", "A1", "Numéro", "NUMCLI", "", "", "", "T1", "", "INTEGER", "0", "0", "1", "1", "1"],
                 ["O11", "A2", "Nom", "NOM", "", "", "", "T1", "", "VARCHAR(40)", "40", "0", "1", "1", "0"],
                 ["O12", "A3", "Numéro", "NUMCDE", "", "", "", "T2", "", "INTEGER", "0", "0", "1", "1", "1"],
                 ["O13", "A4", "Client", "NUMCLI", "", "", "", "T2", "", "INTEGER", "0", "0", "1", "1", "0"],
                 ["O14", "A5", "Montant", "MONTANT", "", "", "", "T2", "", "NUMBER(10,2)", "10", "2", "0", "1",
                  "0"]]),
        HEADER,
        model("GESTION", definition_file),
        section("DOMAINES", ["ID_DOMAINE", "NOM", "CODE", "TYPE", "LONGUEUR", "DECIMALES"],
                [["D1", "Libellé", "LIB", "VARCHAR(40)", "40", "0"]]),
        # No code: named after the parent table.
        section("REFERENCES", ["ID_OBJET", "ID_REFERENCE", "CODE", "TEXTE", "ANNOTATION", "ID_TABLE_PERE",
                               "ID_TABLE_FILLE", "MODIF_PERE", "SUPPR_PERE", "OBLIGATOIRE", "MODIF_CLE_ETRANGERE"],
                [["O20", "F1", "", "", "", "T1", "T2", "1", "1", "0", "0"]]),
        section("JOINTURES", ["ID_JOINTURE", "ID_COLONNE_PERE", "ID_COLONNE_FILLE"], [["J1", "A1", "A4"]]),
        section("JOINTURES_REFERENCES", ["ID_REFERENCE", "ID_JOINTURE"], [["F1", "J1"]]),
        section("INDEX", ["ID_INDEX", "CODE", "ID_TABLE", "CLE_PRIMAIRE", "GROUPE", "UNIQUE", "CLUSTER", "OPTION"],
                [["I1", "IDX_NOM", "T1", "0", "0", "0", "0", ""]]),
        section("COLONNES_INDEX", ["ID_INDEX", "ID_ATTRIBUT", "ASCENDANT"], [["I1", "A2", "1"]]),
    ]
    if with_graphics:
        sections.append(section(
            "GRAPHIQUES", ["GENRE_GRAPHIQUE", "X1", "Y1", "X2", "Y2", "NB_POINTS", "POINTS", "ID_OBJET"],
            [["257", "7200", "-21600", "28800", "-7200", "0", "", "O1"],
             ["257", "50400", "-21600", "72000", "-7200", "0", "", "O2"],
             ["259", "0", "0", "0", "0", "2", points(50400, -14400, 28800, -14400), "O20"]]))
    return sections


# The "PhysDataType" lines map a DBMS type pattern to an AMC code; "*" ends them.
DEFINITION = [
    "; Définition du SGBD",
    "[General]",
    "Name = SQL",
    "PhysDataType",
    "INTEGER = I",
    "SMALLINT = SI",
    "CHAR(%n) = A%n",
    "VARCHAR(%n) = VA%n",
    "NUMBER(%s,%p) = DC%s,%p",
    "DATE = D",
    "* = *",
    "[Script]",
    "INTEGER = NOT A TYPE",
]

if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    write("CONCEPT.MCD", conceptual(with_graphics=False))
    write("CONCEPTG.MCD", conceptual(with_graphics=True))
    write("LOGIQUE.MCD", logical(with_graphics=False))
    write("LOGIQUEG.MCD", logical(with_graphics=True))
    write("SGBD.DEF", [DEFINITION])
