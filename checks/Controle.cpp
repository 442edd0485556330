// Check profiles.
