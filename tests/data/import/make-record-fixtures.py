#!/usr/bin/env python3
"""Writes the record files of tests/data/import/records, one per case the
record file import is tested on.

A record file is text, each line ended by CR LF, fields separated by ':':
"AO:type:name" an object, "  UO::code:text" a characteristic of the object
above it, "AL:kind:type1:name1:type2:name2:text" a link, "  UL::code:text" a
characteristic of the link above it. Run it again after changing it; the
files are committed.
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "records")

FILES = {
    # A link naming an entity written further down; the characteristic of a
    # link put aside, and a link naming an object the file never gives.
    "forward-link.exp": [
        "AO:4:NOM",
        "  UO::5:Nom du client",
        "AL:1:1:CLIENT:4:NOM:",
        "  UL::42:perdu avec son lien en attente",
        "AO:1:CLIENT",
        "AL:1:1:PERSONNE:4:NOM:",
    ],
    # A property named by its qualified name, no object bearing that name.
    "qualified-name.exp": [
        "AO:1:CLIENT",
        "AO:4:NOM",
        "  UO::5:Nom du client",
        "AL:1:1:CLIENT:4:CLIENT.NOM:",
    ],
    # Characteristics before any object.
    "before-objects.exp": [
        "  UO::5:avant tout objet",
        "  UO::53:rien",
        "AO:1:CLIENT",
    ],
}


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    for name, lines in FILES.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
