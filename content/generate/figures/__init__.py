"""Characters, vehicles, scenery and treasure."""
