// Documentation dossiers.
