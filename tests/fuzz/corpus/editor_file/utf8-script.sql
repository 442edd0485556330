-- des lignes en dépendent
SELECT 1;
