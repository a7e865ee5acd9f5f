#!/usr/bin/env python3
"""Summarises a CTest run by label: how many tests passed, failed or did not run, how
far each fuzzer got, and how to run a failed test again.

    test_summary.py JUNIT_XML TESTS_JSON BUILD_DIR

JUNIT_XML is what `ctest --output-junit` wrote, TESTS_JSON what
`ctest --show-only=json-v1` printed (it names each test's labels).
"""
import json
import re
import sys
import xml.etree.ElementTree as ElementTree
from collections import defaultdict


def labels_by_test(tests_json):
    labels = {}
    for test in tests_json.get("tests", []):
        for prop in test.get("properties", []):
            if prop.get("name") == "LABELS":
                labels[test["name"]] = prop.get("value") or []
    return labels


def outcome(testcase):
    status = testcase.get("status", "")
    if status == "fail" or testcase.find("failure") is not None:
        return "failed"
    if status == "run":
        return "passed"
    return "not run"


def fuzz_edges(testcase):
    """The last coverage figure libFuzzer printed ("cov: N"), or None."""
    out = testcase.findtext("system-out") or ""
    figures = re.findall(r"^edges reached: (\d+)$", out, re.MULTILINE) or re.findall(r"\bcov: (\d+)", out)
    return int(figures[-1]) if figures else None


def main(junit_path, json_path, build_dir):
    with open(json_path, encoding="utf-8") as f:
        labels = labels_by_test(json.load(f))
    cases = ElementTree.parse(junit_path).getroot().iter("testcase")

    counts = defaultdict(lambda: {"passed": 0, "failed": 0, "not run": 0})
    failed, edges = [], []
    for case in cases:
        name = case.get("name", "")
        result = outcome(case)
        for label in labels.get(name) or ["(no label)"]:
            counts[label][result] += 1
        if result == "failed":
            failed.append(name)
        if "fuzz" in (labels.get(name) or []):
            edges.append((name, fuzz_edges(case)))

    print()
    print("Summary by label")
    print(f"  {'label':<12}{'passed':>8}{'failed':>8}{'not run':>9}")
    for label in sorted(counts):
        c = counts[label]
        print(f"  {label:<12}{c['passed']:>8}{c['failed']:>8}{c['not run']:>9}")
    for name, figure in edges:
        reached = f"reached {figure} edges" if figure is not None else "printed no coverage"
        print(f"  fuzzer {name}: {reached}")
    if failed:
        print(f"  failed ({len(failed)}): {' '.join(failed)}")
        print(f"  run one again: ctest --test-dir {build_dir} --output-on-failure -R '^NAME$'")
    else:
        print("  failed: none")
    print()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
