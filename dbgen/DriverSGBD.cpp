// DBMS driver definitions.
