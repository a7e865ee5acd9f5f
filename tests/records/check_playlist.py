#!/usr/bin/env python3
"""Checks a playlist exported by Sonorith with a real XML property-list parser.

Usage: check_playlist.py PLAYLIST [--min-tracks N]

The file must parse as a property list holding the library header, a "Tracks"
dictionary numbered from 0 whose every Location is a file://localhost URL of an
existing file, and one playlist "temp" listing the tracks in order. Prints what
is wrong and exits 1, or exits 0.
"""
import argparse
import os
import plistlib
import sys
import urllib.parse


def problems(playlist, min_tracks):
    found = []
    with open(playlist, "rb") as f:
        try:
            plist = plistlib.load(f, fmt=plistlib.FMT_XML)
        except Exception as error:  # any parse failure is the finding
            return [f"not a property list: {error!r}"]
    for key, value in (("Major Version", 1), ("Minor Version", 1), ("Application Version", "6.0.5")):
        if plist.get(key) != value:
            found.append(f"{key} is {plist.get(key)!r}, not {value!r}")
    tracks = plist.get("Tracks")
    if not isinstance(tracks, dict):
        return found + ["no Tracks dictionary"]
    if sorted(tracks, key=int) != [str(k) for k in range(len(tracks))]:
        found.append(f"tracks are not numbered 0 to {len(tracks) - 1}: {sorted(tracks)}")
    if len(tracks) < min_tracks:
        found.append(f"{len(tracks)} tracks, expected at least {min_tracks}")
    for key, track in tracks.items():
        if track.get("Track ID") != int(key):
            found.append(f"track {key} has Track ID {track.get('Track ID')!r}")
        if not track.get("Name"):
            found.append(f"track {key} has no name")
        if track.get("Track Type") != "File":
            found.append(f"track {key} has Track Type {track.get('Track Type')!r}")
        url = urllib.parse.urlparse(track.get("Location", ""))
        path = urllib.parse.unquote(url.path)
        if url.scheme != "file" or url.netloc != "localhost" or not os.path.isabs(path):
            found.append(f"track {key}: {track.get('Location')!r} is no file://localhost URL of a full path")
        elif not os.path.isfile(path):
            found.append(f"track {key}: {path} does not exist")
        elif os.path.splitext(os.path.basename(path))[0].lower() != str(track.get("Name")).lower():
            found.append(f"track {key}: {path} is not the file of {track.get('Name')!r}")
    playlists = plist.get("Playlists")
    if not isinstance(playlists, list) or len(playlists) != 1:
        return found + [f"Playlists is {playlists!r}, not one playlist"]
    if playlists[0].get("Name") != "temp":
        found.append(f"the playlist is named {playlists[0].get('Name')!r}")
    items = [item.get("Track ID") for item in playlists[0].get("Playlist Items", [])]
    if items != list(range(len(tracks))):
        found.append(f"the playlist lists {items}, not the {len(tracks)} tracks in order")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("playlist")
    parser.add_argument("--min-tracks", type=int, default=1)
    args = parser.parse_args()
    found = problems(args.playlist, args.min_tracks)
    for problem in found:
        print(f"{args.playlist}: {problem}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
